/*
 * Walks a framed binary file, or the same bytes in memory, one logical record at a time. Both
 * factories fill an Impl with the source and its total size, and read_record then takes a length
 * word, copies the wanted part of the data, skips the rest and goes on until a frame ends the
 * record. Every move goes through Impl::read or Impl::skip, which keep pos in step with the source
 * and at or below size.
 */
#include "viewer/mode/framed_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "textio/records.h"
#include "textio/system_reason.h"

namespace viewer {

struct FramedReader::Impl {
  std::FILE* file = nullptr;
  std::string_view memory;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
  std::string name;
  int channel = 0;

  ~Impl() {
    if (file) std::fclose(file);
  }

  // All or nothing for pos: it advances only after all n bytes have arrived. Since pos never
  // exceeds size, size - pos cannot wrap, which a test of pos + n could.
  bool read(unsigned char* out, std::size_t n) {
    if (n > size - pos) return false;
    if (n == 0) return true;  // an empty record may come with no buffer at all
    if (file) {
      if (std::fread(out, 1, n, file) != n) return false;
    } else {
      std::memcpy(out, memory.data() + pos, n);
    }
    pos += n;
    return true;
  }

  // Moves forward by n bytes; past the end it stops there and says so.
  bool skip(std::uint64_t n) {
    const bool ok = n <= size - pos;
    const std::uint64_t step = ok ? n : size - pos;
    if (file && step > 0 && fseeko(file, off_t(step), SEEK_CUR) != 0) return false;
    pos += step;
    return ok;
  }
};

FramedReader::FramedReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FramedReader::FramedReader(FramedReader&&) noexcept = default;
FramedReader& FramedReader::operator=(FramedReader&&) noexcept = default;
FramedReader::~FramedReader() = default;

FramedReader FramedReader::open_file(const std::string& path, int channel) {
  auto impl = std::make_unique<Impl>();
  // The name and channel are set before the open so that every later failure can report them. Impl
  // owns the handle from here on, so an exception closes it.
  impl->name = path;
  impl->channel = channel;
  impl->file = std::fopen(path.c_str(), "rb");
  if (!impl->file) {
    const int e = errno;  // before the failure's strings are built
    throw textio::Failure(textio::kFileNotFound, channel, path, textio::system_reason(e));
  }
  if (fseeko(impl->file, 0, SEEK_END) == 0) {
    const off_t end = ftello(impl->file);
    impl->size = end > 0 ? std::uint64_t(end) : 0;
  }
  // If the rewind fails, a size of 0 makes the first read_record report end-of-file instead of
  // reading from the wrong place.
  if (fseeko(impl->file, 0, SEEK_SET) != 0) impl->size = 0;
  return FramedReader(std::move(impl));
}

FramedReader FramedReader::from_memory(std::string_view bytes, std::string name, int channel) {
  auto impl = std::make_unique<Impl>();
  impl->memory = bytes;
  impl->size = bytes.size();
  impl->name = std::move(name);
  impl->channel = channel;
  return FramedReader(std::move(impl));
}

void FramedReader::read_record(void* out, std::size_t size) {
  std::vector<unsigned char> bytes;
  // Going through a temporary buffer leaves out untouched when the record is short or broken.
  read_record(bytes, size);
  if (size > 0) std::memcpy(out, bytes.data(), size);
}

void FramedReader::read_record(std::vector<unsigned char>& out, std::uint64_t size) {
  Impl& r = *impl_;
  out.clear();
  for (;;) {
    unsigned char word[4];
    if (!r.read(word, 4)) fail(textio::kEndOfFile);
    const std::int64_t length = le_int32(word);
    // 64 bits: the magnitude of the most negative int32 does not fit 32.
    const std::uint64_t data = std::uint64_t(length < 0 ? -length : length);
    if (data > r.size - r.pos) fail(textio::kEndOfFile);
    // Bounded by the frame, which the check above bounds by the file.
    const std::uint64_t take = std::min<std::uint64_t>(data, size - out.size());
    const std::size_t at = out.size();
    out.resize(at + std::size_t(take));
    if (!r.read(out.data() + at, std::size_t(take))) fail(textio::kEndOfFile);
    if (!r.skip(data - take)) fail(textio::kEndOfFile);
    // The trailing word is never compared; a file may end without it.
    r.skip(4);
    if (length >= 0) break;
  }
  if (out.size() < size) fail(textio::kTooMuchData);
}

std::uint64_t FramedReader::remaining() const {
  return impl_->size - impl_->pos;
}

void FramedReader::close() {
  if (impl_->file) {
    std::fclose(impl_->file);
    // Clearing the handle keeps the destructor from closing it a second time.
    impl_->file = nullptr;
  }
}

void FramedReader::fail(std::string_view failure_name) const {
  throw textio::Failure(failure_name, impl_->channel, impl_->name);
}

std::int32_t le_int32(const unsigned char* p) {
  const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                          std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  return std::bit_cast<std::int32_t>(u);
}

double le_double(const unsigned char* p) {
  std::uint64_t u = 0;
  // Starting at byte 7 shifts it to the top and leaves byte 0 lowest, whatever the byte order of
  // the machine.
  for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
  return std::bit_cast<double>(u);
}

}  // namespace viewer
