// Opening a file to read without letting what lies at its path block the program.
#pragma once

// Opens `path` for reading when it names a regular file (a symbolic link to one counts) and
// returns its descriptor (close-on-exec), or -1. A FIFO, a device, a socket or a folder is
// refused without waiting: the open itself does not block (O_NONBLOCK: a FIFO with no writer
// would block in open for ever), the kind is checked on the open descriptor (so nothing can
// be swapped in between), and then the descriptor blocks again, as a regular file's reads
// do anyway.
int openRegularFile(const char* path);
