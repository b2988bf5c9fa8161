// ov-art TABLE OUT_DIR [STAMP]: draws every picture of the table into OUT_DIR
// (the build's generated resources folder) and, when every one was drawn,
// writes the list of files to STAMP. Exit 0 on success, 1 on a bad table or
// a picture that could not be drawn, 2 on a bad command line.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "art/ArtPainter.h"
#include "art/ArtTable.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: ov-art TABLE OUT_DIR [STAMP]\n";
        return 2;
    }
    std::string error;
    auto table = art::ArtTable::load(argv[1], &error);
    if (!table) {
        std::cerr << "ov-art: " << error << "\n";
        return 1;
    }
    const std::filesystem::path outDir(argv[2]);
    art::ArtPainter painter(table->iconFont(), table->textFont());
    std::string written;
    for (const auto& row : table->rows()) {
        const auto files = art::ArtTable::outputFiles(row);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string path = (outDir / files[i]).string();
            const bool drawn = row.isAnimation() ? painter.paintAnimationToFile(row, path, &error)
                                                 : painter.paintToFile(row, row.scales[i], path, &error);
            if (!drawn) {
                std::cerr << "ov-art: " << error << "\n";
                return 1;
            }
            written += files[i] + "\n";
        }
    }
    if (argc == 4) {
        std::ofstream stamp(argv[3], std::ios::binary | std::ios::trunc);
        stamp << written;
        if (!stamp.flush()) {
            std::cerr << "ov-art: cannot write " << argv[3] << "\n";
            return 1;
        }
    }
    return 0;
}
