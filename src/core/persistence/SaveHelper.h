#pragma once
// Files of the game's save folder: texts, JSON records, binary records and pictures, plus small
// folder utilities. All operations are static and synchronous (main thread).
//
// The save folder is <persistent data folder>/<application identifier>/ (GetSaveFolder). A name is
// "resolved" when GetPath turns it into a path inside that folder; operations with a
// `needAddedPath` / `needCorrectPath` flag resolve only when it is true and otherwise take the name
// as a full path. As with the platform's path combination, an absolute name replaces the folder.
//
// Failures never reach the caller as exceptions: readers give an empty result (nullopt), writers
// return false and log. Every write is atomic (temporary file, fsync, rename), so a crash leaves
// either the old or the new file. Readers bound every size they read. Text files are UTF-8 with a
// byte-order mark; readers accept the mark and drop it.
//
// JSON records: SaveJson/LoadJson/LoadJsonResource/LoadResourceJson are defined in
// "core/persistence/SaveHelperJson.h" (include it where they are used; it pulls in nlohmann/json.hpp).
// Binary records: Save<T>/Load<T> need a BinaryRecord<T> specialisation (below).
// Pictures go through the engine's picture codec (engine/storage/PixelImage.h), which the
// platform installs; without one, picture operations log and do nothing.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/BinaryIO.h"
#include "engine/storage/PixelImage.h"

namespace tavik {

// What a reader found. Partial: the file was read, but some of its content had to be dropped
// (the caller should keep the original aside before it is overwritten). Inaccessible: something
// is there but cannot be opened (no permission, a folder or FIFO in its place); it is not damaged,
// so the caller leaves it alone and does not write over it.
enum class LoadStatus { Ok, Missing, Unreadable, Partial, Inaccessible };

enum class TextEncoding {
    Utf8,       // UTF-8 with a byte-order mark (what the game writes)
    Utf8NoBom,  // plain UTF-8
};

// Binary record codec: specialise for each stored type.
//   static constexpr std::string_view TypeName = "UserData";  // stored; another name reads as empty
//   static constexpr uint32_t Version = 1;                     // stored; another version reads as empty
//   static void Write(engine::BinaryWriter& out, const T& value);
//   static bool Read(engine::BinaryReader& in, T& value);      // false on anything it cannot accept
template <typename T>
struct BinaryRecord;

// JSON record codec (optional; see core/persistence/SaveHelperJson.h):
//   static void Write(nlohmann::ordered_json& out, const T& value);
//   static LoadStatus Read(const nlohmann::ordered_json& in, T& value);  // Ok, Partial or Unreadable
template <typename T>
struct JsonRecord;

class SaveHelper {
public:
    // Files the readers accept at most (saves are a few hundred bytes).
    static constexpr size_t MaxFileBytes = size_t(16) * 1024 * 1024;
    // Used when the application identifier cannot serve as a folder name.
    static constexpr std::string_view FallbackFolderName = "Mirrun";

    // <persistent data folder>/<SaveFolderName(application identifier)>
    static std::string GetSaveFolder();
    // The identifier when it is a safe single folder name; otherwise FallbackFolderName and a log
    // line (once per identifier). Refused: empty, "." or "..", any "..", "/" or "\", control
    // characters, invalid UTF-8, more than 255 bytes.
    static std::string SaveFolderName(std::string_view identifier);
    // The save folder and `filename` combined (an absolute `filename` replaces the folder).
    static std::string GetPath(std::string_view filename);

    // Whole file as text (mark dropped), or nullopt when missing or unreadable.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view filename,
                                                             LoadStatus* status = nullptr);
    // With `removeSpaces`, every " " and "\n" is taken out first ("\r" and tabs stay). UTF-8 with mark.
    [[nodiscard]] static bool SaveText(std::string_view txt, std::string_view filename, bool needAddedPath,
                                       bool removeSpaces);
    // Creates the missing folders of the path, then replaces the file with the text.
    [[nodiscard]] static bool SaveText(std::string_view txt, std::string_view filename, TextEncoding encoding,
                                       bool needAddedPath);

    // JSON records (defined in core/persistence/SaveHelperJson.h). Compact when `removeSpaces`: no blanks or
    // line breaks between tokens, text values unchanged; otherwise indented by four spaces.
    template <typename T>
    [[nodiscard]] static bool SaveJson(const T& data, std::string_view filename, bool removeSpaces,
                                       bool needAddedPath);
    template <typename T>
    [[nodiscard]] static std::optional<T> LoadJson(std::string_view filename, bool needAddedPath,
                                                   LoadStatus* status = nullptr);
    // From a text resource shipped with the game, named without extension. A missing resource is
    // logged as "Not find resource file = <name>" by LoadJsonResource; LoadResourceJson is silent.
    template <typename T>
    [[nodiscard]] static std::optional<T> LoadJsonResource(std::string_view filename);
    template <typename T>
    [[nodiscard]] static std::optional<T> LoadResourceJson(std::string_view filename);

    // Binary records (resolved names; see BinaryRecord).
    template <typename T>
    [[nodiscard]] static bool Save(const T& data, std::string_view filename);
    template <typename T>
    [[nodiscard]] static std::optional<T> Load(std::string_view filename, LoadStatus* status = nullptr);

    // Pictures, PNG or JPEG (encoder's default quality).
    [[nodiscard]] static bool Save(const engine::PixelImage& texture, std::string_view filename, bool isPng,
                                   bool needCorrectPath);
    [[nodiscard]] static bool SaveTexture(std::string_view filename, const engine::PixelImage& texture2D);
    [[nodiscard]] static std::optional<engine::PixelImage> LoadTexture(std::string_view filename);

    // Deletes the folder with everything in it. Only folders inside the save folder are removed;
    // a name that resolves elsewhere (absolute, "..") is refused with a log line.
    static bool RemoveDirectory(std::string_view folder);
    // Deletes the file if it exists, with the same restriction; false (and a log line) on failure.
    static bool RemoveFile(std::string_view filename);
    static bool IsExists(std::string_view filename);
    // Names (without folder) of the regular files directly in the folder, sorted; empty when the
    // folder does not exist.
    static std::vector<std::string> GetFilenamesInFolder(std::string_view folder);

    // Creates every missing folder along `path` ("/" separated) and returns the deepest folder it
    // reached; with `needRemoveFilename` the last part is taken as a file name and not created.
    // "/a/b/c.txt", true -> "/a/b". A relative path is created relative to the working folder
    // ("a/b.txt", true -> "a"). nullopt (and a log line) when a folder cannot be created.
    static std::optional<std::string> CreateDirectoryRecursive(std::string_view path,
                                                               bool needRemoveFilename);
    // Joins the parts, putting "/" after every part but the last unless it is empty or already ends
    // with "/": {"a", "b/", "", "c"} -> "a/b/c".
    static std::string CombinePath(const std::vector<std::string>& arr);

    // Building blocks of the templates.
    static std::string ResolvePath(std::string_view filename, bool resolve);
    [[nodiscard]] static bool WriteTextFile(std::string_view text, const std::string& path,
                                            TextEncoding encoding);
    [[nodiscard]] static bool WriteBytesFile(std::string_view bytes, const std::string& path);
    // The file's bytes (Ok), or nullopt with Missing or Unreadable (too large, not a file, I/O error).
    [[nodiscard]] static std::optional<std::string> ReadBytesFile(const std::string& path,
                                                                  LoadStatus* status);
    // As ReadBytesFile, with a leading byte-order mark dropped.
    [[nodiscard]] static std::optional<std::string> ReadTextFile(const std::string& path, LoadStatus* status);
    static std::string WrapBinaryRecord(std::string_view typeName, uint32_t version,
                                        std::string_view payload);
    // Checks magic, container version, type name, record version, payload length and checksum;
    // on success `payload` views the record's own bytes inside `bytes`.
    static bool UnwrapBinaryRecord(std::string_view bytes, std::string_view typeName, uint32_t version,
                                   std::string_view& payload);
    static bool IsInsideSaveFolder(const std::string& path);
};

template <typename T>
bool SaveHelper::Save(const T& data, std::string_view filename) {
    engine::BinaryWriter payload;
    BinaryRecord<T>::Write(payload, data);
    std::string bytes =
        WrapBinaryRecord(BinaryRecord<T>::TypeName, BinaryRecord<T>::Version, payload.Bytes());
    return WriteBytesFile(bytes, GetPath(filename));
}

template <typename T>
std::optional<T> SaveHelper::Load(std::string_view filename, LoadStatus* status) {
    LoadStatus dummy = LoadStatus::Missing;
    LoadStatus& st = status ? *status : dummy;
    std::optional<std::string> bytes = ReadBytesFile(GetPath(filename), &st);
    if (!bytes) return std::nullopt;
    std::string_view payload;
    if (!UnwrapBinaryRecord(*bytes, BinaryRecord<T>::TypeName, BinaryRecord<T>::Version, payload)) {
        st = LoadStatus::Unreadable;
        return std::nullopt;
    }
    engine::BinaryReader reader(payload);
    T value{};
    if (!BinaryRecord<T>::Read(reader, value) || reader.Failed() || !reader.AtEnd()) {
        st = LoadStatus::Unreadable;
        return std::nullopt;
    }
    st = LoadStatus::Ok;
    return value;
}

}  // namespace tavik
