// The floor under a run's time: writing the same bytes to new files and hashing them
// (SHA-256 through OpenSSL, as the manifest does), nothing else. Reads every file of a
// finished run's folder into memory (not timed), then, several times, writes them all as new
// files into a fresh folder of the output and hashes each; prints the best time in seconds,
// the files and their bytes.
//
//   bench_write_floor RUN_DIR OUT_DIR [REPEATS]     only RUN_DIR's *.jpg, *.png, *.webp files

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/BenchToolMain.h"
#include "tools/render/Sha256.h"

namespace fs = std::filesystem;

namespace {

using namespace render;

struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

bool IsPicture(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".jpg" || extension == ".png" || extension == ".webp";
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + path);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + path);
        }
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchTool("bench_write_floor", "RUN_DIR OUT_DIR [REPEATS]", argc, 2, 3, [&]() -> int {
        std::vector<File> files;
        std::uint64_t total = 0;
        for (const auto& entry : fs::directory_iterator(argv[1])) {
            if (!entry.is_regular_file() || !IsPicture(entry.path())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            File& file = files.emplace_back();
            file.name = entry.path().filename().string();
            file.bytes.assign(std::istreambuf_iterator<char>(in), {});
            total += file.bytes.size();
        }
        const int repeats = argc == 4 ? std::stoi(argv[3]) : 5;
        double best = 1e30;
        std::size_t digests = 0;
        for (int r = 0; r < repeats; ++r) {
            const fs::path out = fs::path(argv[2]) / ("floor-" + std::to_string(r));
            fs::create_directories(out);
            const auto start = std::chrono::steady_clock::now();
            for (const File& file : files) {
                WriteAll((out / file.name).string(), file.bytes);
                digests += Sha256Hex(file.bytes).size();
            }
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            fs::remove_all(out);
        }
        std::cout << best << " " << files.size() << " " << total << " " << (digests > 0) << "\n";
        return 0;
    });
}
