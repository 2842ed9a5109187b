/*
 * Stores a Detour mesh as one flat byte image and rebuilds it from that image. The image is a
 * FileHeader, then a 32-bit size and blob for each tile, then a 64-bit checksum over all the bytes
 * before it. Save gathers the image in memory before it touches the disk; Load reads the whole
 * file, checks it from the outside in and gives up at the first mismatch. Both sides share
 * FileHeader and Checksum, so a change of layout has to be made in both and needs a new format
 * version.
 */
#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/nav/NavHash.h"
#include "platform/nav/NavMeshDataImpl.h"

namespace narik {
namespace {

constexpr std::array<char, 8> kMagic = {'N', 'R', 'K', 'N', 'A', 'V', 'M', 'S'};

// Copied to and from the file as raw memory, so field order, padding and byte order are all part
// of the format.
struct FileHeader {
    std::array<char, 8> magic;
    std::uint32_t formatVersion;
    std::uint32_t detourVersion;
    std::uint64_t key;
    dtNavMeshParams params;
    std::uint32_t tileCount;
};

// A bounds-checked cursor over bytes it does not own; the buffer has to outlive it and the
// pointers that Take returns.
class Reader {
  public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool Read(void* out, std::size_t size) {
        const unsigned char* p = Take(size);
        if (p) std::memcpy(out, p, size);
        return p != nullptr;
    }
    const unsigned char* Take(std::size_t size) {
        // `offset_` never passes `size_`, so the subtraction cannot wrap, while `offset_ + size`
        // could for a huge size. With 100 bytes and offset 90, a request for 20 finds 10 left,
        // returns null and leaves the offset at 90.
        if (size_ - offset_ < size) return nullptr;
        const unsigned char* p = data_ + offset_;
        offset_ += size;
        return p;
    }
    bool AtEnd() const { return offset_ == size_; }

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    // tellg gives -1 when the seek or the stream failed. An empty file passes with size 0 and is
    // turned down by Load as too short.
    if (size < 0) return false;
    in.seekg(0);
    out.resize(static_cast<std::size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    NavHash hash;
    hash.Add(data, size);
    return hash.Value();
}

}  // namespace

NavMeshCache::NavMeshCache(std::filesystem::path directory)
    : directory_(std::move(directory)), filePath_(directory_ / std::string(kFileName)) {}

std::unique_ptr<NavMeshData> NavMeshCache::Load(std::uint64_t key, const NavMeshBuildSettings& settings,
                                                LoadResult* result) const {
    LoadResult ignored;
    LoadResult& outcome = result ? *result : ignored;
    std::vector<unsigned char> bytes;
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(filePath_, ec)) {
        outcome = LoadResult::Missing;
        return nullptr;
    }
    const auto damaged = [&](const std::string& why) -> std::unique_ptr<NavMeshData> {
        Log::Warning("Navigation mesh cache " + filePath_.string() + " is damaged (" + why + "); not used");
        outcome = LoadResult::Damaged;
        return nullptr;
    };
    if (!ReadWholeFile(filePath_, bytes)) return damaged("unreadable");
    // Header plus checksum is the size of a file with no tiles. The check also keeps the
    // subtraction for `body` from wrapping and lets the header read below go unchecked.
    if (bytes.size() < sizeof(FileHeader) + sizeof(std::uint64_t)) return damaged("too short");

    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t stored;
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    FileHeader header;
    // The reader ends where the checksum starts, so a bad tile size can never take checksum bytes
    // for tile data.
    Reader reader(bytes.data(), body);
    reader.Read(&header, sizeof header);
    if (header.magic != kMagic) return damaged("not a navigation mesh file");
    // Tested before the checksum, so a file from another build or city is reported as Stale,
    // whatever the state of its tiles, and costs no hashing.
    if (header.formatVersion != NavMeshBuildSettings::kFormatVersion ||
        header.detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION) || header.key != key) {
        Log::Info("Navigation mesh cache " + filePath_.string() +
                  " is for other geometry or an older build; not used");
        outcome = LoadResult::Stale;
        return nullptr;
    }
    if (Checksum(bytes.data(), body) != stored) return damaged("checksum mismatch");

    DetourMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&header.params))) return damaged("bad mesh parameters");
    for (std::uint32_t i = 0; i < header.tileCount; ++i) {
        std::uint32_t size = 0;
        if (!reader.Read(&size, sizeof size)) return damaged("truncated tile table");
        const unsigned char* tile = reader.Take(size);
        if (!tile) return damaged("truncated tile");
        // The mesh needs its own copy because `bytes` is freed when Load returns.
        if (!AddTileCopy(*mesh, tile, static_cast<int>(size))) return damaged("tile refused");
    }
    // The tiles must use up the body exactly; bytes left over mean the tile count and the content
    // disagree.
    if (!reader.AtEnd()) return damaged("trailing bytes");
    auto impl = std::make_unique<NavMeshData::Impl>();
    impl->mesh = std::move(mesh);
    // The file does not hold the settings. The caller's are recorded instead, on the strength of
    // the matching key.
    impl->settings = settings;
    impl->cacheKey = key;
    impl->loadedFromCache = true;
    impl->cacheFile = filePath_;
    CountTiles(*impl);
    outcome = LoadResult::Loaded;
    return std::make_unique<NavMeshData>(std::move(impl));
}

bool NavMeshCache::Save(const NavMeshData& data) const {
    const dtNavMesh* mesh = data.impl().mesh.get();
    if (!mesh) return false;
    std::vector<unsigned char> bytes;
    const auto append = [&bytes](const void* p, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + size);
    };
    FileHeader header{};
    header.magic = kMagic;
    header.formatVersion = NavMeshBuildSettings::kFormatVersion;
    header.detourVersion = static_cast<std::uint32_t>(DT_NAVMESH_VERSION);
    header.key = data.cacheKey();
    header.params = *mesh->getParams();
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // The mesh has a fixed number of slots and unused ones have no header. Tiles are collected
        // first because the header, written ahead of them, needs their count.
        if (tile && tile->header && tile->dataSize > 0) tiles.push_back(tile);
    }
    header.tileCount = static_cast<std::uint32_t>(tiles.size());
    append(&header, sizeof header);
    for (const dtMeshTile* tile : tiles) {
        const auto size = static_cast<std::uint32_t>(tile->dataSize);
        append(&size, sizeof size);
        append(tile->data, size);
    }
    // Taken before it is appended, so it covers all but itself, just as Load computes it over
    // `body`.
    const std::uint64_t checksum = Checksum(bytes.data(), bytes.size());
    append(&checksum, sizeof checksum);

    std::error_code ec;
    // The error is not looked at here: without the directory, opening the temporary file fails and
    // is logged.
    std::filesystem::create_directories(directory_, ec);
    const std::filesystem::path temporary = filePath_.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<std::streamsize>(bytes.size()))) {
            Log::Warning("Navigation mesh cache could not be written to " + temporary.string());
            return false;
        }
    }
    // Replaces an earlier cache file of that name; until then the earlier one stays readable.
    std::filesystem::rename(temporary, filePath_, ec);
    if (ec) {
        Log::Warning("Navigation mesh cache could not be put in place: " + ec.message());
        // Reuses `ec`, so the rename's message has to be logged before this call.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace narik
