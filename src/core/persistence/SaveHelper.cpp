/*
 * Turns names into paths under the save folder and reads, writes, lists and deletes files there.
 * The writers here end in WriteBytesFile, which creates the folders and then replaces the file
 * atomically; the readers end in ReadBytesFile, which caps the size and reports a LoadStatus. Text
 * gains or loses a byte-order mark on the way, and binary records are wrapped in a header and
 * checksum that must match before the payload is handed out. Deletion goes ahead only when
 * IsInsideSaveFolder accepts the path. The folder is worked out anew at each call.
 */
#include "core/persistence/SaveHelper.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/storage/FileIO.h"

namespace tavik {
namespace {

// Binary record container: magic, container version, type name, record version, payload length,
// payload, CRC-32 of everything before it. All numbers little-endian.
constexpr std::string_view kMagic = "MIRB";
constexpr uint16_t kContainerVersion = 1;
// Checked only when reading: a longer type name could be written but not read back, so TypeName
// must stay within 64 bytes.
constexpr size_t kMaxTypeName = 64;

// Works on the text alone, so the path need not exist: "a/b/../c" becomes "a/c".
std::string Normalized(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

}  // namespace

std::string SaveHelper::SaveFolderName(std::string_view identifier) {
    bool ok = !identifier.empty() && identifier.size() <= 255 && identifier != "." &&
              identifier.find("..") == std::string_view::npos && engine::IsValidUtf8(identifier);
    for (char c : identifier) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) ok = false;
    }
    if (ok) return std::string(identifier);
    static std::set<std::string> logged;  // one line per bad identifier, not one per file access
    if (logged.insert(std::string(identifier)).second)
        engine::Log::Error(
            engine::Format("SaveHelper.GetPath: the application identifier \"{0}\" cannot be a "
                           "folder name; using \"{1}\"",
                           identifier, FallbackFolderName));
    return std::string(FallbackFolderName);
}

std::string SaveHelper::GetSaveFolder() {
    std::filesystem::path p(engine::Application::PersistentDataPath());
    p /= SaveFolderName(engine::Application::Identifier());
    return p.generic_string();
}

// The result is not normalized, so a ".." in the name stays in it; the deleting methods check
// where the path leads themselves.
std::string SaveHelper::GetPath(std::string_view filename) {
    std::filesystem::path p(GetSaveFolder());
    p /= std::filesystem::path(std::string(filename));
    return p.generic_string();
}

std::string SaveHelper::ResolvePath(std::string_view filename, bool resolve) {
    return resolve ? GetPath(filename) : std::string(filename);
}

bool SaveHelper::IsInsideSaveFolder(const std::string& path) {
    std::string folder = Normalized(GetSaveFolder());
    std::string target = Normalized(path);
    // The closing slash on both sides makes the prefix test stop at whole folder names:
    // "/data/game2/" does not start with "/data/game/". The save folder itself passes.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    if (!target.empty() && target.back() != '/') target.push_back('/');
    return target.size() >= folder.size() && target.compare(0, folder.size(), folder) == 0;
}

std::optional<std::string> SaveHelper::ReadBytesFile(const std::string& path, LoadStatus* status) {
    // CannotOpen stays apart from the other failures because ResourcesStore::Load treats them
    // differently: it leaves a file it cannot open where it is, but tries to move a damaged one
    // aside. A file over MaxFileBytes is Unreadable.
    engine::FileReadResult file = engine::ReadWholeFile(path, MaxFileBytes);
    LoadStatus st = LoadStatus::Ok;
    if (file.status == engine::FileReadStatus::Missing)
        st = LoadStatus::Missing;
    else if (file.status == engine::FileReadStatus::CannotOpen)
        st = LoadStatus::Inaccessible;
    else if (!file.Ok())
        st = LoadStatus::Unreadable;
    if (status) *status = st;
    if (st != LoadStatus::Ok) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<std::string> SaveHelper::ReadTextFile(const std::string& path, LoadStatus* status) {
    std::optional<std::string> bytes = ReadBytesFile(path, status);
    if (bytes && engine::HasUtf8Bom(*bytes)) bytes->erase(0, engine::kUtf8Bom.size());
    return bytes;
}

std::optional<std::string> SaveHelper::LoadText(std::string_view filename, LoadStatus* status) {
    return ReadTextFile(GetPath(filename), status);
}

bool SaveHelper::WriteBytesFile(std::string_view bytes, const std::string& path) {
    std::optional<std::string> folder = CreateDirectoryRecursive(path, true);
    if (!folder) return false;
    // A bare file name, or one directly under the root, gives an empty folder, and then there is
    // nothing to check.
    if (!folder->empty() && !engine::DirectoryExists(*folder)) return false;
    return engine::WriteFileAtomic(path, bytes);
}

bool SaveHelper::WriteTextFile(std::string_view text, const std::string& path, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return WriteBytesFile(engine::WithUtf8Bom(text), path);
    return WriteBytesFile(text, path);
}

bool SaveHelper::SaveText(std::string_view txt, std::string_view filename, bool needAddedPath,
                          bool removeSpaces) {
    if (!removeSpaces) return SaveText(txt, filename, TextEncoding::Utf8, needAddedPath);
    std::string stripped;
    stripped.reserve(txt.size());
    // Going byte by byte cannot split a character, since the bytes of a longer UTF-8 sequence are
    // all 0x80 or above. Blanks inside quoted values go as well: "a b" becomes "ab".
    for (char c : txt)
        if (c != ' ' && c != '\n') stripped.push_back(c);
    return SaveText(stripped, filename, TextEncoding::Utf8, needAddedPath);
}

bool SaveHelper::SaveText(std::string_view txt, std::string_view filename, TextEncoding encoding,
                          bool needAddedPath) {
    return WriteTextFile(txt, ResolvePath(filename, needAddedPath), encoding);
}

std::string SaveHelper::WrapBinaryRecord(std::string_view typeName, uint32_t version,
                                         std::string_view payload) {
    engine::BinaryWriter w;
    w.WriteBytes(kMagic);
    w.WriteU16(kContainerVersion);
    w.WriteU16(uint16_t(typeName.size()));
    w.WriteBytes(typeName);
    w.WriteU32(version);
    w.WriteU32(uint32_t(payload.size()));
    w.WriteBytes(payload);
    // Has to come last, since the checksum covers all bytes written so far. The type name
    // "UserData" with a 100-byte payload gives 4 + 2 + 2 + 8 + 4 + 4 + 100 + 4 = 128 bytes.
    w.WriteU32(engine::Crc32(w.Bytes()));
    return w.Take();
}

bool SaveHelper::UnwrapBinaryRecord(std::string_view bytes, std::string_view typeName, uint32_t version,
                                    std::string_view& payload) {
    // The smallest record, with an empty name and payload, is 20 bytes; with fewer than 4 bytes
    // the subtraction that finds the checksum would wrap around.
    if (bytes.size() < kMagic.size() + 2 + 2 + 4 + 4 + 4) return false;
    // The checksum covers everything before it, so a torn or altered file fails here first.
    std::string_view body = bytes.substr(0, bytes.size() - 4);
    engine::BinaryReader tail(bytes.substr(bytes.size() - 4));
    uint32_t storedCrc = 0;
    if (!tail.ReadU32(storedCrc) || storedCrc != engine::Crc32(body)) return false;

    engine::BinaryReader r(body);
    std::string_view magic, name;
    uint16_t container = 0, nameLength = 0;
    uint32_t storedVersion = 0, payloadLength = 0;
    if (!r.ReadBytes(kMagic.size(), magic) || magic != kMagic) return false;
    if (!r.ReadU16(container) || container != kContainerVersion) return false;
    if (!r.ReadU16(nameLength) || nameLength > kMaxTypeName || !r.ReadBytes(nameLength, name)) return false;
    if (name != typeName) return false;
    // Only the exact version is accepted, so raising a record's Version makes its older files read
    // as Unreadable.
    if (!r.ReadU32(storedVersion) || storedVersion != version) return false;
    // The body no longer has the checksum, so the payload must fill the rest exactly: in a
    // 128-byte "UserData" record, 124 bytes less a 24-byte header leaves 100.
    if (!r.ReadU32(payloadLength) || payloadLength != r.Remaining()) return false;
    return r.ReadBytes(payloadLength, payload);
}

bool SaveHelper::Save(const engine::PixelImage& texture, std::string_view filename, bool isPng,
                      bool needCorrectPath) {
    std::optional<std::string> bytes =
        engine::ImageCodecs::Encode(texture, isPng ? engine::ImageFormat::Png : engine::ImageFormat::Jpeg);
    // Encoding comes before any file is touched, so when it fails an existing picture stays as it
    // was.
    if (!bytes) return false;
    return WriteBytesFile(*bytes, ResolvePath(filename, needCorrectPath));
}

bool SaveHelper::SaveTexture(std::string_view filename, const engine::PixelImage& texture2D) {
    return Save(texture2D, filename, true, true);
}

std::optional<engine::PixelImage> SaveHelper::LoadTexture(std::string_view filename) {
    LoadStatus status = LoadStatus::Missing;
    std::optional<std::string> bytes = ReadBytesFile(GetPath(filename), &status);
    if (!bytes) return std::nullopt;
    return engine::ImageCodecs::Decode(*bytes);
}

bool SaveHelper::RemoveDirectory(std::string_view folder) {
    std::string path = GetPath(folder);
    if (!IsInsideSaveFolder(path)) {
        engine::Log::Error(
            engine::Format("SaveHelper.RemoveDirectory: refused, not inside the save folder: {0}", path));
        return false;
    }
    if (!engine::DirectoryExists(path)) return true;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    // Called after an error too, since remove_all may have deleted part of the contents before it
    // stopped.
    engine::NoteStoredFileRemoved(path);
    return !ec;
}

bool SaveHelper::RemoveFile(std::string_view filename) {
    std::string path = GetPath(filename);
    if (!IsInsideSaveFolder(path)) {
        engine::Log::Error(
            engine::Format("SaveHelper.RemoveFile: refused, not inside the save folder: {0}", path));
        return false;
    }
    if (!engine::FileExists(path)) return true;
    std::error_code ec;
    // remove gives false without an error when the file vanished after the check above; that
    // counts as a failure as well.
    if (!std::filesystem::remove(path, ec) || ec) {
        engine::Log::Error(
            engine::Format("SaveHelper.RemoveFile: cannot delete {0}: {1}", path, ec.message()));
        return false;
    }
    engine::NoteStoredFileRemoved(path);
    return true;
}

bool SaveHelper::IsExists(std::string_view filename) { return engine::FileExists(GetPath(filename)); }

std::vector<std::string> SaveHelper::GetFilenamesInFolder(std::string_view folder) {
    std::vector<std::string> names;
    std::string path = GetPath(folder);
    if (!engine::DirectoryExists(path)) return names;
    std::error_code ec;
    // The error_code forms report failures without throwing; a failure ends the loop, and the
    // names found so far are returned.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> SaveHelper::CreateDirectoryRecursive(std::string_view path,
                                                                bool needRemoveFilename) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    std::string prefix;
    // For "/a/b/c.txt" with needRemoveFilename the parts are "", "a", "b" and "c.txt", and prefix
    // grows from "" to "/a" to "/a/b"; stopping before the last part leaves the result there.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 == parts.size() && needRemoveFilename) break;
        // Part 0 is empty for an absolute path. A relative path keeps its first part, so its
        // folders are made where it points rather than under the root.
        if (i == 0)
            prefix.assign(parts[0]);
        else
            prefix.append("/").append(parts[i]);
        if (prefix.empty()) continue;
        if (engine::DirectoryExists(prefix)) {
            engine::ClearWriteFailure(prefix);
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directory(prefix, ec);
        // The folder's presence decides, not ec: another process may have created it in the
        // meantime, and a plain file of that name has to count as a failure.
        if (!engine::DirectoryExists(prefix)) {
            // Once per folder while it keeps failing: every save of a full or read-only disk comes here.
            engine::LogWriteFailure(
                prefix, engine::Format("SaveHelper.CreateDirectoryRecursive: cannot create {0}: {1}", prefix,
                                       ec ? ec.message() : std::string("not a folder")));
            return std::nullopt;
        }
    }
    return prefix;
}

std::string SaveHelper::CombinePath(const std::vector<std::string>& arr) {
    std::string out;
    for (size_t i = 0; i < arr.size(); ++i) {
        out += arr[i];
        // Only the end of each part is looked at, so {"a", "/b"} gives "a//b", and {"a", ""} gives
        // "a/".
        if (i + 1 < arr.size() && !arr[i].empty() && arr[i].back() != '/') out += '/';
    }
    return out;
}

}  // namespace tavik
