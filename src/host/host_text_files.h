// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "pc/text_reader.h"
#include "pc/text_writer.h"

namespace lexomat {

// Text files named by a host path, outside any drive of the PC: for the command line's
// conversions. Reading and writing work as on the drive: a file is replaced only once
// all of it is written.

// Reads from an open descriptor, which the reader closes.
TextReader TextOfDescriptor(int fd);

// Not open when the path names no regular file that can be read.
TextReader OpenHostText(const std::string& path);
// Not open when no temporary file can be made beside the path's file.
TextWriter CreateHostText(const std::string& path);

}  // namespace lexomat
