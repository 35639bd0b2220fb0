/*
 * Writes values into a component stream held in a ByteWriter. Each value is a one-byte tag
 * followed by its little-endian payload, and Finish wraps the finished stream in a resource
 * header. Integers take the narrowest tag that holds them. Strings over 255 bytes switch to the
 * long form, because the short form has a single length byte.
 */
#include "assets/component_writer.h"

#include "assets/ansi_text.h"

namespace vontra {

void ComponentWriter::BeginRoot(std::string_view className, std::string_view componentName) {
  bytes_.Text("TPF0");
  ShortString(className);
  ShortString(componentName);
}

void ComponentWriter::Integer(int64_t value) {
  // For example, -5 fits Int8 and takes tag plus 1 byte; 200 misses Int8's range and goes out as
  // Int16 with tag plus 2 bytes.
  if (value >= INT8_MIN && value <= INT8_MAX) {
    Int8(static_cast<int8_t>(value));
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    Int16(static_cast<int16_t>(value));
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    Int32(static_cast<int32_t>(value));
  } else {
    Int64(value);
  }
}

void ComponentWriter::Int8(int8_t v) {
  Tag(ValueTag::Int8);
  U8(static_cast<uint8_t>(v));
}
void ComponentWriter::Int16(int16_t v) {
  Tag(ValueTag::Int16);
  U16(static_cast<uint16_t>(v));
}
void ComponentWriter::Int32(int32_t v) {
  Tag(ValueTag::Int32);
  U32(static_cast<uint32_t>(v));
}
void ComponentWriter::Int64(int64_t v) {
  Tag(ValueTag::Int64);
  bytes_.I64(v);
}

void ComponentWriter::String(std::string_view s) {
  // Over 255 bytes the single length byte cannot count the text, so it goes out with a 4-byte
  // length instead.
  if (s.size() > 255) {
    LString(s);
    return;
  }
  Tag(ValueTag::String);
  ShortString(s);
}

void ComponentWriter::LString(std::string_view s) {
  Tag(ValueTag::LString);
  U32(static_cast<uint32_t>(s.size()));
  bytes_.Text(s);
}

void ComponentWriter::WString(std::u16string_view s) {
  Tag(ValueTag::WString);
  U32(static_cast<uint32_t>(s.size()));
  // Each UTF-16 unit becomes two little-endian bytes; the length counts units, not bytes.
  for (char16_t c : s) U16(static_cast<uint16_t>(c));
}

void ComponentWriter::Utf8String(std::string_view s) {
  Tag(ValueTag::Utf8String);
  U32(static_cast<uint32_t>(s.size()));
  bytes_.Text(s);
}

void ComponentWriter::Ident(std::string_view s) {
  Tag(ValueTag::Ident);
  ShortString(s);
}

void ComponentWriter::Binary(std::span<const uint8_t> data) {
  Tag(ValueTag::Binary);
  U32(static_cast<uint32_t>(data.size()));
  Raw(data);
}

std::vector<uint8_t> ComponentWriter::Finish(std::string_view resourceName) const {
  ByteWriter out(bytes_.Size() + 72);
  out.U8(0xFF);
  out.U16(10);
  // The name is cut to 63 characters, and zero characters are skipped, so the 0 written next is
  // the only terminator.
  for (char c : UpperCaseAnsi(resourceName.substr(0, 63))) {
    if (c != 0) out.U8(static_cast<uint8_t>(c));
  }
  out.U8(0);
  out.U16(0x1030);  // memory flags
  out.U32(static_cast<uint32_t>(bytes_.Size()));
  out.Bytes(bytes_.Data());
  return out.Take();
}

}  // namespace vontra
