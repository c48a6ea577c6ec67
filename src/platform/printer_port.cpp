#include "platform/printer_port.h"

namespace lexomat {

SpoolPrinter::SpoolPrinter(const std::string& spoolPath) : path_(spoolPath) {
  file_ = std::fopen(path_.c_str(), "ab");
}

SpoolPrinter::~SpoolPrinter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool SpoolPrinter::Write(uint8_t byte) {
  if (file_ == nullptr) return false;
  if (std::fputc(byte, file_) == EOF) return false;
  // A line or a sheet that was printed is on the disk, whatever happens later.
  if (byte == '\n' || byte == '\f') return std::fflush(file_) == 0;
  return true;
}

}  // namespace lexomat
