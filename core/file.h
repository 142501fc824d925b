#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kvo {

// One open file. Whatever goes wrong with it is an InputOutputFailure that names it.
class File {
 public:
  enum class Use { reading, writing };

  // Opens the file without changing it, or creates it empty.
  File(std::string name, Use use);

  const std::string& name() const { return name_; }
  bool was_created() const { return created_; }

  // Whether the name reaches this file, by whatever path or link.
  bool is_named(const std::string& name) const;

  // Whether this is a regular file to which standard output has been redirected.
  bool receives_standard_output() const;

  // The next byte, with CR LF read as '\n'; EOF at the end.
  int get();

  void truncate();
  void write(std::string_view text);

  // A write may fail as late as here, so a written file must be closed by this call.
  void close();

 private:
  struct Closer {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
  };

  bool open(int access, const char* mode);
  [[noreturn]] void fail(std::string_view operation, int error) const;

  std::string name_;
  std::unique_ptr<std::FILE, Closer> stream_;
  struct stat status_ {};
  bool created_ = false;
  int refusal_ = 0;  // why the file is not open for its use, if it is not
};

}  // namespace kvo
