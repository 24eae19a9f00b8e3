! Writes each value of the input file with the layout given beside it.
! Input records: kind ('I' integer, 'R' double as its bit pattern), layout, value.
program format_peer
  implicit none
  character(len=1) :: kind
  character(len=64) :: layout
  character(len=4096) :: in_path, out_path
  integer(8) :: bits
  integer :: ios
  real(8) :: x

  call get_command_argument(1, in_path)
  call get_command_argument(2, out_path)
  open (10, file=trim(in_path), status='old', action='read')
  open (11, file=trim(out_path), status='replace', action='write')
  do
    read (10, *, iostat=ios) kind, layout, bits
    if (ios /= 0) exit
    if (kind == 'I') then
      write (11, layout) int(bits, 4)
    else
      x = transfer(bits, x)
      write (11, layout) x
    end if
  end do
end program format_peer
