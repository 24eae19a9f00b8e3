#!/usr/bin/env python3
"""Writes the small coefficient, parameter and structure files of the mode-loading
tests. Run from anywhere; the files land beside this script."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def path(*parts):
    p = os.path.join(HERE, *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def write_bytes(name, data):
    with open(path(name), "wb") as f:
        f.write(data)


def write_text(name, lines):
    with open(path(name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode())


def frame(data, more=False):
    n = -len(data) if more else len(data)
    return struct.pack("<i", n) + data + struct.pack("<i", n)


def record(data):
    return frame(data)


def i32(v):
    return struct.pack("<i", v)


def cpx(values):
    return b"".join(struct.pack("<2d", v.real, v.imag) for v in values)


# Record framing alone.
write_bytes("split_record.bin",
            frame(i32(7)[:3], more=True) + frame(i32(7)[3:] + i32(9)) + record(i32(42)))
write_bytes("short_record.bin", record(b"\x01\x02"))
write_bytes("truncated_frame.bin", struct.pack("<i", 100) + b"0123456789")
write_bytes("most_negative_length.bin", struct.pack("<i", -2**31) + b"abcd")
write_bytes("empty.bin", b"")


def binary_mode(kind_record=None, count=1, order=1, gorder=1, split_a1=False,
                cut_after=None, a1_bytes=None, count_record=None, symmetry=0,
                mode_class=1, written_order=None, code=None):
    """A single-cylinder structure without expansion; coefficient t of a1 is t,
    of a2 is -t, of o_k is k + t i."""
    if code is None:
        code = -1 if symmetry < 1000 else 1
    cyl = struct.pack("<3d2d4i", 0.5, 0.0 if code == 1 else 0.25, 0.125, 2.25, 0.0, code,
                      int(code == 1),
                      0x123456, 0)
    # written_order: what the coefficient records are sized for, when the order
    # record says otherwise.
    terms = 4 * (order if written_order is None else written_order) + 2
    centre = 4 * gorder + 2
    g = max(count, 0)
    a1 = cpx([complex(t + 1, 0) for t in range(g * terms)])
    a2 = cpx([complex(-(t + 1), 0) for t in range(g * terms)])
    recs = [
        kind_record if kind_record is not None else record(i32(1)),
        record(b"pos.txt".ljust(64)),
        record(i32(mode_class)),
        record(cpx([complex(1.444, 1e-8)])),
        record(struct.pack("<d", 1.55)),
        record(i32(symmetry)),
        record(struct.pack("<2d2d8x", 3.0, 2.0, 2.0, 0.0)),
        record(i32(order)),
        record(i32(gorder)),
        record(cpx([complex(2.0, 0), complex(2.0, 0)])),
        count_record if count_record is not None else record(i32(count)),
        record(cyl * g),
    ]
    if split_a1:
        recs.append(frame(a1[:40], more=True) + frame(a1[40:]))
    elif a1_bytes is not None:
        recs.append(record(a1[:a1_bytes]))
    else:
        recs.append(record(a1))
    recs.append(record(a2))
    for k in range(1, 6):
        recs.append(record(cpx([complex(k, t + 1) for t in range(centre)])))
    if cut_after is not None:
        recs = recs[:cut_after]
    return b"".join(recs)


write_bytes("binary/plain.fbb", binary_mode())
write_bytes("binary/split_a1_record.fbb", binary_mode(split_a1=True))
write_bytes("binary/kind_record_of_8_bytes.fbb",
            binary_mode(kind_record=record(i32(3) + i32(77))))
write_bytes("binary/kind_5.fbb", binary_mode(kind_record=record(i32(5))))
write_bytes("binary/kind_0.fbb", binary_mode(kind_record=record(i32(0))))
write_bytes("binary/zero_cylinders.fbb", binary_mode(count=0))
write_bytes("binary/truncated_a1_record.fbb", binary_mode(a1_bytes=40))
write_bytes("binary/ends_before_o5.fbb", binary_mode(cut_after=18))
write_bytes("binary/absurd_cylinder_count.fbb",
            binary_mode(count_record=record(i32(2**31 - 1))))
write_bytes("binary/absurd_order.fbb", binary_mode(order=200000000, written_order=1))
write_bytes("binary/negative_order.fbb", binary_mode(order=-1, written_order=1))
write_bytes("binary/symmetry_12.fbb", binary_mode(symmetry=12))
# A mirror-line cylinder of a structure with a billion rotations.
write_bytes("binary/absurd_symmetry_order.fbb", binary_mode(symmetry=10**9))
write_text("binary/c1000000000v.txt", ["1", "0", "2 1 1"])
# A class without members cannot size the table.
write_bytes("binary/unexpandable_class.fbb", binary_mode(symmetry=5, code=1))
write_text("binary/c5v.txt", ["1", "0", "0 1 1"])
write_bytes("binary/mode_class_2.fbb", binary_mode(mode_class=2))
write_text("binary/nosym.txt", ["1", "0", "1 1 1"])
write_text("binary/c12v.txt", ["1", "0", "1 1 1"])
# A mirror of plain.fbb whose last extension is written in capitals.
write_bytes("binary/plain.FBB", binary_mode())
write_bytes("binary/plain.fbbx", binary_mode())


def text_mode(m_line9=-1, gorder_line=-1, a2_parts=("NaN", "0.5"), radius="0.125",
              rho="0.5", blank_member_line=False, cut=None, o1_letter=False,
              line1="pos.txt"):
    order = abs(m_line9)
    terms = 4 * order + 2
    lines = [line1, "1", "(1.444,1.0E-8)", "1.55", "coefficients"]
    lines += ["cylinder 1", "" if blank_member_line else "member 1",
              f"{rho} 0.25 {radius} (2.25,0.0) -1"]
    for t in range(terms):
        m = -order + (t % (2 * order + 1))
        lines.append(f"a1 x {m if t else m_line9} {t + 1}.0 0.0")
    for t in range(terms):
        re, im = a2_parts if t == 0 else (f"{-(t + 1)}.0", "0.0")
        lines.append(f"a2 x 0 {re} {im}")
    n = abs(gorder_line)
    centre = 4 * n + 2
    for k in range(1, 6):
        lines.append(f"o{k}")
        for t in range(centre):
            m = gorder_line if (k == 1 and t == 0) else 0
            value = "x" if (o1_letter and k == 1 and t == 1) else f"{k}.0"
            lines.append(f"o{k} z {m} {value} {t + 1}.0")
    if cut is not None:
        lines = lines[:cut]
    return lines


POS = ["0", "1", "3", "5", "(2.0,0.0)", "(2.0,0.0)", "2.0 3.0 (2.0,0.0)",
       "0.5 0.25 0.125 (2.25,0.0) -1 0"]
for folder in ["text"]:
    write_text(f"{folder}/pos.txt", POS)
    write_text(f"{folder}/nosym.txt", ["1", "0", "1 1 1"])
write_text("text/plain.dat", text_mode())
write_text("text/order_7_from_line_9.dat", text_mode(m_line9=-7))
write_text("text/gorder_3_from_first_o1_line.dat", text_mode(gorder_line=-3))
write_text("text/nan_spellings_in_a2.dat", text_mode(a2_parts=("NaN", "nan")))
write_text("text/radius_differs.dat", text_mode(radius="0.2", rho="0.75"))
write_text("text/radius_equal_rho_differs.dat", text_mode(rho="0.75"))
write_text("text/blank_skipped_line.dat", text_mode(blank_member_line=True))
write_text("text/ends_in_o3.dat", text_mode(cut=8 + 6 + 6 + 7 * 2 + 3))
write_text("text/letter_in_o1.dat", text_mode(o1_letter=True))
write_text("text/slash_path_in_line_1.dat",
           text_mode(line1="  /home/someone/fibres/pos.txt   solver 2.1"))
write_text("text/windows_path_in_line_1.dat", text_mode(line1="C:\\fibres\\run\\pos.txt"))
write_text("text/missing_position_file.dat", text_mode(line1="absent_pos.txt"))
write_text("text/no_dot", text_mode())


def parameters(case, lines):
    write_text(f"parameters/{case}/parametres.txt", lines)


parameters("kind_3", ["3", "Dispersion", "T"])
parameters("kind_0", ["0", "none", "F", "1.0", "1 2 3", "4"])
parameters("kind_letters", ["abc", "none", "F", "1.0", "1 2 3", "4"])
parameters("empty", [])
parameters("kind_2", ["2", "Diffraction", "F", "1.3", "90 45 30", "7"])
parameters("kind_4", ["4", "Diffraction", "F", "skipped", "90 45 30", "7"])
parameters("kind_2_truncated", ["2", "Diffraction", "F", "1.3"])

# Diffraction with N = 0: the text file, its structure and the parameter file.
diffraction = text_mode(gorder_line=0)
write_text("diffraction_n0/modeb.dat", diffraction)
write_text("diffraction_n0/pos.txt", POS)
write_text("diffraction_n0/nosym.txt", ["1", "0", "1 1 1"])
write_text("diffraction_n0/parametres.txt", ["2", "Diffraction", "F", "1.55", "30 60 45", "1"])
write_text("diffraction_theta_0/modeb.dat", diffraction)
write_text("diffraction_theta_0/pos.txt", POS)
write_text("diffraction_theta_0/nosym.txt", ["1", "0", "1 1 1"])
write_text("diffraction_theta_0/parametres.txt", ["4", "Diffraction", "F", "x", "30 0 45", "1"])

# Media that differ, for the load after one with equal media.
write_text("unequal_media/pos.txt",
           ["0", "1", "1", "1", "(2.0,0.0)", "(2.1,0.0)", "2.0 3.0 (2.0,0.0)",
            "0.5 0.25 0.125 (2.25,0.0) -1 0"])
write_text("unequal_media/nosym.txt", ["1", "0", "1 1 1"])
write_text("unequal_media/modeb.dat", text_mode())
