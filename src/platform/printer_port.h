#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace lexomat {

// LPT1, a byte channel opened once at start-up; every byte passes unchanged and each
// write reports whether the printer took it.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual bool Write(uint8_t byte) = 0;
};

// The real port: appends to the spool file LPT1.PRN in the start folder, so that no
// printout is lost.
class SpoolPrinter : public PrinterPort {
 public:
  explicit SpoolPrinter(const std::string& spoolPath);
  ~SpoolPrinter() override;
  SpoolPrinter(const SpoolPrinter&) = delete;
  SpoolPrinter& operator=(const SpoolPrinter&) = delete;
  bool Write(uint8_t byte) override;

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace lexomat
