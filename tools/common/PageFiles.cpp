/*
 * Turns one output path into one path per page and writes each page there as a PNG, stopping at
 * the first page that fails to write.
 */
#include "common/PageFiles.h"

#include <stdexcept>
#include <string>

namespace dazeze::tools {

std::vector<std::filesystem::path> PageFileNames(const std::filesystem::path& file, std::size_t pages) {
    if (pages == 1) return {file};
    std::vector<std::filesystem::path> names;
    for (std::size_t i = 1; i <= pages; ++i) {
        std::filesystem::path numbered = file;
        // The directory is kept and the number goes between stem and extension; a name without an
        // extension gets none, so "out" with two pages gives out-1 and out-2, and zero pages give
        // no names.
        numbered.replace_filename(file.stem().string() + "-" + std::to_string(i) + file.extension().string());
        names.push_back(numbered);
    }
    return names;
}

std::vector<std::filesystem::path> WritePageFiles(const std::filesystem::path& file,
                                                  const std::vector<vprinter::RgbImage>& pages) {
    const auto names = PageFileNames(file, pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::string error;
        if (!vprinter::WritePng(names[i], pages[i], &error)) throw std::runtime_error(error);
    }
    return names;
}

}  // namespace dazeze::tools
