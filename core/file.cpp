#include "core/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "core/failure.h"

namespace kvo {
namespace {

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

File::File(std::string name, Use use) : name_(std::move(name)) {
  // The system would stop at a NUL and open some other file.
  if (name_.find('\0') != std::string::npos) fail("open", EINVAL);
  created_ = ::stat(name_.c_str(), &status_) != 0 && errno == ENOENT;

  if (S_ISFIFO(status_.st_mode)) {
    // A pipe whose reader also holds it for writing would never end.
    if (!(use == Use::reading ? open(O_RDONLY, "r") : open(O_WRONLY, "w"))) fail("open", errno);
  } else if (!open(O_RDWR, "r+")) {
    const int error = errno;
    const bool readable = open(O_RDONLY, "r");
    if (!readable && !open(O_WRONLY, "w")) fail("open", error);
    if (readable != (use == Use::reading)) refusal_ = error;
  }
  if (::fstat(::fileno(stream_.get()), &status_) != 0) fail("open", errno);
}

bool File::open(int access, const char* mode) {
  const int first = ::open(name_.c_str(), created_ ? access | O_CREAT : access, 0666);
  if (first < 0) return false;
  // In the place of a closed standard stream, the file would be overwritten by the console.
  const int descriptor = ::fcntl(first, F_DUPFD, STDERR_FILENO + 1);
  ::close(first);
  if (descriptor >= 0) stream_.reset(::fdopen(descriptor, mode));
  return stream_ != nullptr;
}

bool File::is_named(const std::string& name) const {
  struct stat other {};
  return ::stat(name.c_str(), &other) == 0 && same_file(other, status_);
}

bool File::receives_standard_output() const {
  struct stat output {};
  return S_ISREG(status_.st_mode) && ::fstat(STDOUT_FILENO, &output) == 0 &&
         same_file(output, status_);
}

int File::get() {
  int c = std::getc(stream_.get());
  if (c == '\r') {
    const int next = std::getc(stream_.get());
    if (next == '\n' || next == EOF) {
      c = '\n';
    } else {
      std::ungetc(next, stream_.get());
    }
  }
  if (std::ferror(stream_.get()) != 0) fail("read", errno);
  return c;
}

void File::truncate() {
  // A device or a pipe has no contents to lose.
  if (S_ISREG(status_.st_mode) && ::ftruncate(::fileno(stream_.get()), 0) != 0) {
    fail("write", errno);
  }
}

void File::write(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stream_.get()) != text.size()) fail("write", errno);
}

void File::close() {
  if (std::fclose(stream_.release()) != 0) fail("write", errno);
}

void File::fail(std::string_view operation, int error) const {
  throw InputOutputFailure("cannot " + std::string(operation) + " " + in_quotes(name_) + ": " +
                           std::generic_category().message(refusal_ != 0 ? refusal_ : error));
}

}  // namespace kvo
