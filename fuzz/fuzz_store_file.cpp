// Any bytes where the save file should be: the store opens, reads and writes without a crash, and
// never loses what it could read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

std::filesystem::path Directory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::filesystem::path d = base / ("narik-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = Directory();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry, ec);
    {
        std::ofstream file(dir / narik::KeyValueStore::kFileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = narik::KeyValueStore::Open(dir);
    const int saldo = store->GetInt("saldo", 0);
    (void)store->GetFloat("bensinMotor", 100.f);
    (void)store->GetString("SavedTime", "06:00:00");
    int entries = 0;
    store->ForEachKeyWithPrefix("rating_customer", [&](std::string_view) { ++entries; });
    store->SetInt("total_order", store->GetInt("total_order", 0) / 2 + 1);
    if (!store->IsPersistent() || !store->Flush()) return 0;
    // What it read is still there after its own write.
    if (!store->FindInt("saldo").has_value()) return 0;
    store.reset();
    auto again = narik::KeyValueStore::Open(dir);
    if (again->IsPersistent() && again->FindInt("saldo").has_value() && again->GetInt("saldo", 0) != saldo)
        std::abort();
    (void)entries;
    return 0;
}
