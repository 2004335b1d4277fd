#pragma once
// Where dazeze-job writes the pages of a job: one page goes to the file named,
// several to the name with -1, -2, ... before its extension (page.png:
// page-1.png, page-2.png).

#include <filesystem>
#include <vector>

#include "virtual/PageImage.h"

namespace dazeze::tools {

std::vector<std::filesystem::path> PageFileNames(const std::filesystem::path& file, std::size_t pages);
// Writes every page; the paths written. Throws std::runtime_error when a file
// cannot be written.
std::vector<std::filesystem::path> WritePageFiles(const std::filesystem::path& file,
                                                  const std::vector<vprinter::RgbImage>& pages);

}  // namespace dazeze::tools
