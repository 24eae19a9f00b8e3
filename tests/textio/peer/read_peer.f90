! Reads statements of seven targets until the file ends and writes what each target
! holds afterwards: integers in decimal, doubles as their bit patterns.
program read_peer
  implicit none
  integer(4) :: i1, i2
  real(8) :: d1, d2
  complex(8) :: z1
  logical :: l1
  character(len=8) :: c1
  character(len=4096) :: in_path, out_path
  integer :: ios, k

  call get_command_argument(1, in_path)
  call get_command_argument(2, out_path)
  open (10, file=trim(in_path), status='old', action='read')
  open (11, file=trim(out_path), status='replace', action='write')
  k = 0
  do
    i1 = -777
    i2 = -777
    d1 = -777d0
    d2 = -777d0
    z1 = (-777d0, -777d0)
    l1 = mod(k, 2) == 0
    c1 = 'SENTINEL'
    read (10, *, iostat=ios) i1, d1, z1, l1, c1, i2, d2
    if (ios /= 0) then
      write (11, '(A,I0)') 'end ', merge(-1, 1, ios < 0)
      exit
    end if
    write (11, '(I0,1X,I0,1X,I0,1X,I0,1X,L1,1X,3A,1X,I0,1X,I0)') i1, transfer(d1, 0_8), &
      transfer(real(z1, 8), 0_8), transfer(aimag(z1), 0_8), l1, '[', c1, ']', i2, &
      transfer(d2, 0_8)
    k = k + 1
  end do
end program read_peer
