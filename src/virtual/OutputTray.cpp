/*
 * Keeps numbered page pictures in a tray directory. TrayPages lists the numbered PNG files in
 * numeric order, and PutInTray writes under the number after the highest, then removes the oldest
 * beyond the limit.
 */
#include "virtual/OutputTray.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "virtual/StateStore.h"

namespace dazeze::vprinter {

namespace {

// The number of a tray file ("0012.png" is 12); nothing for other files.
std::optional<unsigned long> PageNumber(const std::filesystem::path& file) {
    // Only a stem made wholly of decimal digits counts: "0012.png" is 12, while "12a.png" and
    // "0012.PNG" are not pages.
    if (file.extension() != ".png") return std::nullopt;
    const std::string stem = file.stem().string();
    unsigned long number = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (stem.empty() || ec != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
    return number;
}

}  // namespace

std::filesystem::path TrayDirectory(const std::filesystem::path& stateDirectory, std::string_view port) {
    return stateDirectory / CanonicalPortName(port) / "tray";
}

std::vector<std::filesystem::path> TrayPages(const std::filesystem::path& trayDirectory) {
    std::vector<std::pair<unsigned long, std::filesystem::path>> numbered;
    std::error_code ec;
    // A directory that cannot be read gives an empty list through ec rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(trayDirectory, ec)) {
        if (auto number = PageNumber(entry.path()); number && entry.is_regular_file(ec)) {
            numbered.emplace_back(*number, entry.path());
        }
    }
    // Sorting by number keeps 10000.png after 9999.png.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> pages;
    for (auto& [number, path] : numbered) pages.push_back(std::move(path));
    return pages;
}

std::filesystem::path PutInTray(const std::filesystem::path& trayDirectory, const RgbImage& page, std::size_t keep,
                                std::string* error) {
    auto pages = TrayPages(trayDirectory);
    const unsigned long next = pages.empty() ? 1 : *PageNumber(pages.back()) + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%04lu.png", next);
    const auto path = trayDirectory / name;
    if (!WritePng(path, page, error)) return {};
    pages.push_back(path);
    std::error_code ignored;
    // With 0001 to 0020 in the tray and keep 20, writing 0021 removes only 0001. Removal failures
    // are ignored.
    for (std::size_t i = 0; i + keep < pages.size(); ++i) std::filesystem::remove(pages[i], ignored);
    return path;
}

}  // namespace dazeze::vprinter
