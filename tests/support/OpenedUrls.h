#pragma once

#include <string>

#include "support/TempDir.h"

namespace testsupport {

// The desktop's browser replaced, while this lives, by an xdg-open of a temporary folder put first
// on the PATH: it opens nothing and notes every address it is given, a line each, in File().
class OpenedUrls {
  public:
    explicit OpenedUrls(const std::string& prefix);
    ~OpenedUrls();  // the PATH as it was
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    // The folder the stand-in stands in, for other files a test keeps beside it.
    const std::string& Folder() const { return bin_.Path(); }
    // Where the addresses are noted; absent until the first.
    const std::string& File() const { return file_; }

  private:
    TempDir bin_;
    std::string file_;
    std::string path_;
};

}  // namespace testsupport
