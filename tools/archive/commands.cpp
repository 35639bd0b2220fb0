/*
 * Implements the archive tool's list, extract and pack commands. List and extract load an archive,
 * trying images first and then sounds; pack reads a manifest instead. Any failure is printed as
 * one line on err, and the command then returns 1, else 0. Extract writes each item as a PNG or
 * WAV file with a sanitised, unique name, plus a manifest.txt that describes it. Pack reads such a
 * manifest, loads the files from the manifest's folder and writes an image or sound archive named
 * after the output file's stem.
 */
#include "commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "assets/archive_writer.h"
#include "assets/asset_error.h"
#include "assets/byte_writer.h"
#include "assets/picture_collection.h"
#include "assets/wave_collection.h"
#include "assets/wave_writer.h"
#include "manifest.h"
#include "png_io.h"

namespace vontra::archive_tool {

namespace fs = std::filesystem;

namespace {

// A failure already worded for the user: "FILE: message".
struct ToolError : std::runtime_error {
  ToolError(const std::string& file, const std::string& message)
      : std::runtime_error(file + ": " + message) {}
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A directory is rejected even when the stream opened on it.
  if (!in || fs::is_directory(path)) throw ToolError(path, "cannot open file");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // bad() catches a failed read; reaching the end of the file is not an error.
  if (in.bad()) throw ToolError(path, "cannot read file");
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // close() flushes before the check, so a failed final write is reported too.
  out.close();
  if (!out) throw ToolError(path, "cannot write file");
}

// Loads whichever kind of archive the file is. A file that is neither reports the error of
// the kind its extension suggests (".dxw" sounds, anything else images).
struct Archive {
  // True when the file loaded as sounds. In that case waves holds the items and pictures is not
  // used.
  bool sounds = false;
  TPictureCollection pictures;
  TWaveCollection waves;
};

// Prepare runs only after the images load. An AssetError from the image attempt is kept and the
// sound loader is tried next; other exceptions pass through unchanged. So a "x.dxw" that is
// neither kind reports the sound error, while "x.dxg" reports the image error.
void LoadArchive(const std::string& path, Archive& a) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  std::string imageError;
  try {
    a.pictures.LoadFromMemory(bytes);
    a.pictures.Prepare();
    return;
  } catch (const AssetError& e) {
    imageError = e.what();
  }
  try {
    a.waves.LoadFromMemory(bytes);
    a.sounds = true;
    return;
  } catch (const AssetError& e) {
    const bool wantSounds = fs::path(path).extension() == ".dxw";
    throw ToolError(path, wantSounds ? e.what() : imageError);
  }
}

// A file name for an item: letters, digits, '_', '-' and '.', unique within the folder.
std::string FileNameFor(const std::string& name, std::set<std::string>& used) {
  // Every character outside the allowed set becomes '_'; "a b" gives "a_b".
  std::string base;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    base += ok ? c : '_';
  }
  // A name that is empty or only dots, such as "..", gets a leading "_" ("_.."), so it is never
  // "." or "..".
  if (base.empty() || base.find_first_not_of('.') == std::string::npos) base = "_" + base;
  std::string candidate = base;
  // Taken names get "~2", "~3" and so on. If "a b" and "a_b" both give "a_b", the second becomes
  // "a_b~2". The caller appends the extension afterwards.
  for (int n = 2; used.count(candidate); ++n) candidate = base + "~" + std::to_string(n);
  used.insert(candidate);
  return candidate;
}

std::vector<uint8_t> WaveFile(const TWave& wave) {
  ByteWriter out;
  out.Text("RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), then each chunk's 8-byte header
  // and body. A 16-byte format and 1000 data bytes give 1036.
  out.U32(static_cast<uint32_t>(4 + 8 + wave.Format.size() + 8 + wave.Data.size()));
  out.Text("WAVE");
  auto chunk = [&out](std::string_view id, const std::vector<uint8_t>& body) {
    out.Text(id);
    out.U32(static_cast<uint32_t>(body.size()));
    out.Bytes(body);
  };
  chunk("fmt ", wave.Format);
  chunk("data", wave.Data);
  return out.Take();
}

int Report(std::ostream& err, const std::exception& e) {
  err << e.what() << "\n";
  // The value returned is the command's exit status.
  return 1;
}

}  // namespace

int ListCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  try {
    Archive a;
    LoadArchive(file, a);
    // One tab-separated line per sound: name, "sound", channels, sample rate, bits per sample,
    // length in ms, and looped as 0 or 1.
    if (a.sounds) {
      for (int i = 0; i < a.waves.Count(); ++i) {
        const auto& s = a.waves.Items(i);
        out << s.Name() << "\tsound\t" << s.Wave.Channels() << "\t" << s.Wave.SamplesPerSec()
            << "\t" << s.Wave.BitsPerSample() << "\t" << s.Wave.LengthMs() << "\t"
            << (s.Looped() ? 1 : 0) << "\n";
      }
      return 0;
    }
    for (int i = 0; i < a.pictures.Count(); ++i) {
      const auto& p = a.pictures.Items(i);
      out << p.Name() << "\tpicture\t";
      // An empty picture prints zeros in all five numeric columns, so every picture row has the
      // same columns.
      if (p.Picture.Empty()) {
        out << "0\t0\t0\t0\t0\n";
        continue;
      }
      // Columns: the whole picture's width and height, then the frame width and height, then the
      // pattern count.
      out << p.Picture.Width << "\t" << p.Picture.Height << "\t" << p.Width() << "\t" << p.Height()
          << "\t" << p.PatternCount() << "\n";
    }
    return 0;
  } catch (const std::exception& e) {
    return Report(err, e);
  }
}

int ExtractCommand(const std::string& file, const std::string& dir, std::ostream& err) {
  try {
    Archive a;
    LoadArchive(file, a);
    std::error_code ec;
    // Any error is swallowed into ec. Success is judged by is_directory, which also accepts a
    // folder that already exists.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) throw ToolError(dir, "cannot create folder");
    // Reserving "manifest" turns an item of that name into "manifest~2".
    std::set<std::string> used{"manifest"};
    // The manifest's first line names the archive kind.
    std::string manifest = a.sounds ? "sounds\n" : "images\n";
    if (a.sounds) {
      for (int i = 0; i < a.waves.Count(); ++i) {
        const auto& s = a.waves.Items(i);
        const std::string name = FileNameFor(s.Name(), used) + ".wav";
        WriteFile((fs::path(dir) / name).string(), WaveFile(s.Wave));
        manifest += FormatManifestSound({s.Name(), name, s.Looped(), s.MaxPlayingCount()}) + "\n";
      }
    } else {
      for (int i = 0; i < a.pictures.Count(); ++i) {
        const auto& p = a.pictures.Items(i);
        if (p.Picture.Empty()) {
          // Nothing is written for an empty picture; the manifest only notes it on a '#' line.
          manifest += "# " + p.Name() + ": empty picture, not extracted\n";
          continue;
        }
        const std::string name = FileNameFor(p.Name(), used) + ".png";
        const std::string path = (fs::path(dir) / name).string();
        // WritePng returns error text, which is empty on success.
        if (std::string e = WritePng(path, p.Picture); !e.empty()) throw ToolError(path, e);
        // The manifest keeps the item's own name next to its sanitised file name, together with
        // its frame and transparency settings.
        manifest += FormatManifestPicture({p.Name(), name, p.PatternWidth, p.PatternHeight,
                                           p.SkipWidth, p.SkipHeight, p.Transparent,
                                           p.TransparentColor, p.SystemMemory}) +
                    "\n";
      }
    }
    WriteFile((fs::path(dir) / "manifest.txt").string(),
              std::vector<uint8_t>(manifest.begin(), manifest.end()));
    return 0;
  } catch (const std::exception& e) {
    return Report(err, e);
  }
}

int PackCommand(const std::string& manifestPath, const std::string& outFile, std::ostream& err) {
  try {
    const std::vector<uint8_t> text = ReadFile(manifestPath);
    Manifest m;
    try {
      // Parse errors are thrown again with the manifest's path in front.
      m = ParseManifest(std::string(text.begin(), text.end()));
    } catch (const std::runtime_error& e) {
      throw ToolError(manifestPath, e.what());
    }
    // Item files are resolved from the manifest's folder. The stem of the output file becomes the
    // component name, so "out/Sounds.dxw" gives "Sounds".
    const fs::path base = fs::path(manifestPath).parent_path();
    const std::string component = fs::path(outFile).stem().string();
    std::vector<uint8_t> archive;
    if (m.sounds) {
      std::vector<SoundEntry> entries;
      for (const ManifestSound& s : m.soundItems) {
        const std::string path = (base / s.file).string();
        std::vector<uint8_t> riff = ReadFile(path);
        try {
          // Only checks that the file decodes; the RIFF bytes go into the archive unchanged.
          DecodeRiffWave(riff);
        } catch (const AssetError& e) {
          throw ToolError(path, e.what());
        }
        entries.push_back({s.name, s.looped, s.maxPlayingCount, std::move(riff)});
      }
      archive = WriteSoundArchive(entries, component);
    } else {
      std::vector<PictureEntry> entries;
      for (const ManifestPicture& p : m.pictures) {
        const std::string path = (base / p.file).string();
        PictureEntry e;
        if (std::string message = ReadPng(path, e.Picture); !message.empty())
          throw ToolError(path, message);
        e.Name = p.name;
        e.PatternWidth = p.frameWidth;
        e.PatternHeight = p.frameHeight;
        e.SkipWidth = p.skipWidth;
        e.SkipHeight = p.skipHeight;
        e.SystemMemory = p.systemMemory;
        e.Transparent = p.transparent;
        e.TransparentColor = p.transparentColor;
        entries.push_back(std::move(e));
      }
      archive = WriteImageArchive(entries, component);
    }
    WriteFile(outFile, archive);
    return 0;
  } catch (const std::exception& e) {
    return Report(err, e);
  }
}

}  // namespace vontra::archive_tool
