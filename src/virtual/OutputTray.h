#pragma once
// The output tray of a virtual printer: each page it put out, as a PNG file
// numbered in order in <state dir>/<port>/tray/ (0001.png, 0002.png, ...),
// the newest kTrayPages kept.
//
// When a page counts as printed: at its form feed, if the stream has run
// clean since the sheet began. Every form feed puts a sheet out, blank or
// not; a remote print (nozzle check, firmware version) is printed on the
// sheet that the following form feed puts out. Not kept:
//  - a sheet on which a structural fault in the stream happened: it is
//    spoiled and dropped at its form feed;
//  - a sheet whose data the printer did not take (a packet refused, a send
//    that failed, paper out): it is thrown away at once, with the raster
//    block it was reading; bytes sent after that (the program resends after
//    paper out) start a fresh sheet;
//  - a sheet without its form feed when the link ends (termination, port
//    close, power off).

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "virtual/PageImage.h"

namespace dazeze::vprinter {

inline constexpr std::size_t kTrayPages = 20;
// The tray keeps small pictures: enough to read captions and bands.
inline constexpr int kTrayDpi = 90;

std::filesystem::path TrayDirectory(const std::filesystem::path& stateDirectory, std::string_view port);
// The pages in the tray, oldest first.
std::vector<std::filesystem::path> TrayPages(const std::filesystem::path& trayDirectory);
// Puts a page in the tray under the next number and lets the oldest go
// beyond `keep`. The path written, or empty and a message in `error`.
std::filesystem::path PutInTray(const std::filesystem::path& trayDirectory, const RgbImage& page, std::size_t keep,
                                std::string* error);

}  // namespace dazeze::vprinter
