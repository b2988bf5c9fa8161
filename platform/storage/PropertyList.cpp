/*
 * Converts between Value trees and property lists in binary or XML form, with libplist doing the
 * encoding. parse checks size and nesting before libplist builds a tree from the bytes, then
 * Reader turns that tree into a Value; serialize has Writer build a node tree and lets libplist
 * encode it. Dates and data read from a file become one-entry tagged dictionaries, and Writer
 * recognises the same tags on the way back. Failure is nullopt or empty bytes, with the reason in
 * the optional error.
 */
#include "storage/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "foundation/Base64.h"
#include "foundation/StringUtil.h"
#include "storage/BinaryPlistCheck.h"
#include "storage/NSFileManager.h"
#include "storage/StorageErrors.h"

namespace {

// Deeper documents are refused: libplist walks (and frees) trees recursively,
// so a hostile file could otherwise exhaust the stack.
constexpr int kMaxDepth = 512;
// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr double kPlistEpoch = 978307200.0;
constexpr const char* kDateTag = "$date";
constexpr const char* kDataTag = "$data";

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

// Nesting depth of an XML document by its container tags. Comments that hold
// tags can only make it look deeper, never shallower.
bool xmlDepthWithin(std::string_view xml, int limit) {
    int depth = 0;
    for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1)) {
        std::string_view rest = xml.substr(i + 1);
        bool closing = !rest.empty() && rest.front() == '/';
        if (closing) rest.remove_prefix(1);
        std::size_t nameLength = rest.starts_with("array") ? 5 : rest.starts_with("dict") ? 4 : 0;
        // Only arrays and dictionaries nest, so other tags are passed over, as is a name cut off
        // by the end of the text.
        if (nameLength == 0 || rest.size() <= nameLength) continue;
        char after = rest[nameLength];
        // The character after the name must end it; otherwise a tag such as <dictionary> would
        // count as <dict>.
        if (after != '>' && after != ' ' && after != '\t' && after != '\n' && after != '\r' && after != '/') continue;
        if (closing) {
            --depth;
            continue;
        }
        std::size_t end = rest.find('>');
        if (end != std::string_view::npos && end > 0 && rest[end - 1] == '/') continue;  // <array/>
        // With a limit of 2, <array><dict><array> reaches 3 at its third tag and is refused, while
        // <array></array><array> never gets past 1.
        if (++depth > limit) return false;
    }
    return true;
}

// True for an integer node stored as an unsigned 128-bit value in the file
// (values above INT64_MAX); libplist keeps those apart but offers no getter,
// so the node's own XML tells: only those are written without a sign.
bool isLargeUnsigned(plist_t node) {
    PlistHolder copy(plist_copy(node));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(copy.get(), &xml, &length);
    if (!xml) return false;
    bool negative = std::string_view(xml, length).find("<integer>-") != std::string_view::npos;
    plist_to_xml_free(xml);
    return !negative;
}

// libplist truncates a date's seconds towards zero and hands the fraction
// back without its sign; only within the first second before 2001 does that
// lose the sign, and then the node's binary form (a big-endian double after
// the marker 0x33) tells.
double dateSince2001(plist_t node, std::int32_t sec, std::int32_t usec) {
    const double fraction = static_cast<double>(std::abs(static_cast<std::int64_t>(usec))) / 1e6;
    // The fraction has to point the same way as the whole seconds: -1.5 arrives as sec -1 and usec
    // 500000 and becomes -1 - 0.5. With sec 0 and a fraction, the sign is unknown and the code
    // below looks it up.
    if (sec != 0 || usec == 0) return sec + (sec < 0 ? -fraction : fraction);
    PlistHolder copy(plist_copy(node));
    char* bin = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(copy.get(), &bin, &length);
    // The unsigned fraction stays as the answer when the binary form is not available or not laid
    // out as expected.
    double seconds = fraction;
    // The header "bplist00" fills bytes 0 to 7, so the only object has its marker at 8 and its
    // double at 9 to 16, which makes 17 bytes the least needed.
    if (bin && length >= 17 && static_cast<unsigned char>(bin[8]) == 0x33) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(bin[9 + i]);
        std::memcpy(&seconds, &bits, sizeof seconds);
    }
    if (bin) plist_to_bin_free(bin);
    return seconds;
}

// Serves values above INT64_MAX. Going through the XML parser gives a node that libplist writes
// without a sign, which is what isLargeUnsigned looks for when the value is read back. The node
// stays null if parsing fails.
plist_t newLargeUnsigned(std::uint64_t value) {
    std::string xml = "<plist version=\"1.0\"><integer>" + std::to_string(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &node);
    return node;
}

// Copies a libplist tree into a Value; the nodes stay owned by the caller. After a failure convert
// can return a partly filled container, so `failed` has to be checked before the result is used.
class Reader {
public:
    bool failed = false;

    Value convert(plist_t node, int depth) {
        if (depth > kMaxDepth) return fail();
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                std::uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return Value(b != 0);
            }
            case PLIST_UINT: {
                std::uint64_t u = 0;
                plist_get_uint_val(node, &u);
                // A negative integer arrives here as its 64-bit pattern, -1 as
                // 18446744073709551615. Only values in that upper half need the costly XML test;
                // the cast below turns the pattern back into -1.
                if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) && isLargeUnsigned(node)) {
                    return Value(u);
                }
                return Value(static_cast<std::int64_t>(u));
            }
            case PLIST_UID: {
                std::uint64_t u = 0;
                plist_get_uid_val(node, &u);
                // A UID turns into a plain number, so writing the Value again gives an integer
                // node and not a UID.
                return Value(u);
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                return Value(d);
            }
            case PLIST_STRING: {
                std::uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                return Value(std::string(text ? text : "", text ? length : 0));
            }
            case PLIST_DATE: {
                std::int32_t sec = 0, usec = 0;
                plist_get_date_val(node, &sec, &usec);
                // Shifts from the 2001 epoch to the 1970 one: a node holding 0 becomes {"$date":
                // 978307200}.
                return PropertyList::dateValue(kPlistEpoch + dateSince2001(node, sec, usec));
            }
            case PLIST_DATA: {
                std::uint64_t length = 0;
                const char* bytes = plist_get_data_ptr(node, &length);
                Bytes data;
                if (bytes) data.assign(bytes, bytes + length);
                return PropertyList::dataValue(data);
            }
            case PLIST_ARRAY: {
                Value array = Value::array();
                const std::uint32_t count = plist_array_get_size(node);
                // Stops at the first failed element, since the caller throws the whole result
                // away.
                for (std::uint32_t i = 0; i < count && !failed; ++i) {
                    array.push_back(convert(plist_array_get_item(node, i), depth + 1));
                }
                return array;
            }
            case PLIST_DICT: {
                Value dict = Value::object();
                plist_dict_iter iter = nullptr;
                plist_dict_new_iter(node, &iter);
                for (;;) {
                    char* key = nullptr;
                    plist_t item = nullptr;
                    plist_dict_next_item(node, iter, &key, &item);
                    // A null item marks the end of the dictionary. The key and the iterator are
                    // allocated for the caller and must be freed here, while the item still
                    // belongs to the tree.
                    if (!item) {
                        std::free(key);
                        break;
                    }
                    Value converted = convert(item, depth + 1);
                    dict[std::string(key ? key : "")] = std::move(converted);
                    std::free(key);
                    // Tested only after the key is freed, so that leaving early does not leak it.
                    if (failed) break;
                }
                std::free(iter);
                return dict;
            }
            default:
                return fail();
        }
    }

private:
    Value fail() {
        failed = true;
        return Value();
    }
};

// Builds a libplist tree from a Value. The caller owns the returned node; a container that fails
// halfway is freed by its holder, together with the items already added.
class Writer {
public:
    std::string error;
    // The binary form stores a text that is not UTF-8 as UTF-16 that no
    // reader takes back (the whole file is then lost): refused there. The
    // XML form keeps the bytes as they are.
    bool utf8Only = false;

    // Null (with `error` set) when the value has no property-list form.
    plist_t convert(const Value& value, int depth) {
        if (depth > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        switch (value.type()) {
            case Value::value_t::null:
                return fail("null has no property-list form");
            case Value::value_t::boolean:
                return plist_new_bool(value.get<bool>() ? 1 : 0);
            case Value::value_t::number_integer:
                // The cast keeps the bit pattern, so -1 goes in as 18446744073709551615 and
                // Reader's cast brings it back.
                return plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>()));
            case Value::value_t::number_unsigned: {
                auto u = value.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return plist_new_uint(u);
                return newLargeUnsigned(u);
            }
            case Value::value_t::number_float: {
                double d = value.get<double>();
                if (!std::isfinite(d)) return fail("a number that is not finite");
                return plist_new_real(d);
            }
            case Value::value_t::string: {
                const auto& text = value.get_ref<const std::string&>();
                // plist_new_string takes a C string, which would cut the text off at the first NUL
                // without any error.
                if (text.find('\0') != std::string::npos) return fail("a text holding a NUL character");
                if (utf8Only && !str::isValidUtf8(text)) return fail("a text that is not UTF-8");
                return plist_new_string(text.c_str());
            }
            case Value::value_t::binary: {
                const auto& bytes = value.get_binary();
                return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
            case Value::value_t::array: {
                PlistHolder array(plist_new_array());
                for (const auto& element : value) {
                    // Nulls inside containers are skipped, not refused: [1, null, 2] is written as
                    // [1, 2]. Only a null at the top reaches the failure above.
                    if (element.is_null()) continue;
                    plist_t item = convert(element, depth + 1);
                    if (!item) return nullptr;
                    // The array takes ownership of the item, so it needs no holder of its own.
                    plist_array_append_item(array.get(), item);
                }
                return array.release();
            }
            case Value::value_t::object:
                return convertObject(value, depth);
            default:
                return fail("a value of unknown type");
        }
    }

private:
    plist_t convertObject(const Value& value, int depth) {
        // The tagged forms are tried before the plain dictionary; only a one-entry dictionary with
        // the right kind of value matches. {"$date": "x"} is thus written as an ordinary
        // dictionary.
        if (auto seconds = PropertyList::dateSeconds(value)) {
            const double since2001 = *seconds - kPlistEpoch;
            // Rounding down keeps the microseconds positive for dates before 2001 too: -1.25
            // splits into -2 and 750000, which add up to -1.25 again.
            double whole = std::floor(since2001);
            long usec = std::lround((since2001 - whole) * 1e6);
            // Rounding can reach a full second: 4.9999998 gives 4 and 1000000, which is carried
            // over to 5 and 0.
            if (usec >= 1000000) {
                whole += 1;
                usec = 0;
            }
            // libplist takes the seconds as a signed 32-bit number, so the range is tested before
            // the cast, after the carry that may have raised the value.
            if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
                return fail("a date outside 1901-2069");
            }
            return plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec));
        }
        if (auto bytes = PropertyList::dataBytes(value)) {
            return plist_new_data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        }
        PlistHolder dict(plist_new_dict());
        for (const auto& [key, element] : value.items()) {
            if (element.is_null()) continue;
            // Keys are passed as C strings as well, so a NUL would shorten one and could make two
            // keys collide.
            if (key.find('\0') != std::string::npos) return fail("a key holding a NUL character");
            if (utf8Only && !str::isValidUtf8(key)) return fail("a key that is not UTF-8");
            plist_t item = convert(element, depth + 1);
            if (!item) return nullptr;
            plist_dict_set_item(dict.get(), key.c_str(), item);
        }
        return dict.release();
    }

    plist_t fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return nullptr;
    }
};

std::optional<Value> corrupt(Ref<NSError>* error, const std::string& message) {
    NSError::report(error, storage::makeError(NSPropertyListReadCorruptError, message));
    return std::nullopt;
}

}  // namespace

std::optional<Value> PropertyList::read(const std::string& path, Ref<NSError>* error) {
    auto bytes = NSFileManager::defaultManager().contentsAtPath(path, error);
    if (!bytes) return std::nullopt;
    return parse(*bytes, error);
}

std::optional<Value> PropertyList::parse(const Bytes& data, Ref<NSError>* error) {
    if (data.empty()) return corrupt(error, "empty property list");
    // libplist takes 32-bit lengths; without this test the cast below would cut the size down and
    // only part of the data would be parsed.
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) return corrupt(error, "property list too large");
    const auto* text = reinterpret_cast<const char*>(data.data());
    const auto length = static_cast<std::uint32_t>(data.size());
    const bool binary = plist_is_binary(text, length) != 0;
    // Depth has to be checked on the raw bytes. Reader's own limit comes too late, since libplist
    // would already have walked the whole tree while parsing.
    if (binary && !storage::binaryPlistDepthWithin(data, kMaxDepth)) {
        return corrupt(error, "malformed binary property list (broken structure, cycle or nesting too deep)");
    }
    if (!binary && !xmlDepthWithin(std::string_view(text, length), kMaxDepth)) {
        return corrupt(error, "XML property list nested too deeply");
    }

    plist_t root = nullptr;
    plist_from_memory(text, length, &root);
    // The holder owns the tree from here on, so the returns below free it; it does nothing for a
    // null root.
    PlistHolder holder(root);
    if (!root) return corrupt(error, binary ? "malformed binary property list" : "malformed XML property list");
    Reader reader;
    Value value = reader.convert(root, 0);
    if (reader.failed) return corrupt(error, "property list holds an unsupported node");
    return value;
}

// Empty bytes are the only sign of failure, and callers such as write rely on that. Success
// returns a copy of libplist's buffer.
Bytes PropertyList::serialize(const Value& value, Format format, Ref<NSError>* error) {
    Writer writer;
    // Binary output refuses a text or key that is not UTF-8; the same value can still be written
    // as XML.
    writer.utf8Only = format == Format::Binary;
    PlistHolder root(writer.convert(value, 0));
    if (!root) {
        NSError::report(error, storage::makeError(NSPropertyListWriteInvalidError, "cannot write " + writer.error));
        return {};
    }
    char* out = nullptr;
    std::uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &out, &length);
    } else {
        plist_to_xml(root.get(), &out, &length);
    }
    if (!out) {
        NSError::report(error, storage::makeError(NSPropertyListWriteInvalidError, "property list encoding failed"));
        return {};
    }
    Bytes bytes(out, out + length);
    // Each encoder has its own release function, so this choice must match the one made above.
    if (format == Format::Binary) {
        plist_to_bin_free(out);
    } else {
        plist_to_xml_free(out);
    }
    return bytes;
}

bool PropertyList::write(const std::string& path, const Value& value, Format format, bool atomically,
                         Ref<NSError>* error) {
    Bytes bytes = serialize(value, format, error);
    // Encoding is finished before the file is opened, so a value that cannot be written leaves an
    // existing file untouched.
    if (bytes.empty()) return false;
    if (atomically) return NSFileManager::defaultManager().writeAtomically(path, bytes, error);
    // Opening truncates the old file at once, so a failure from here on can leave it empty or
    // partly written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // One test after close is enough: a failed open or write leaves the stream in a failed state,
    // and close reports what the last flush could not write.
    if (!out) {
        auto ec = std::error_code(errno ? errno : EIO, std::generic_category());
        NSError::report(error, storage::fileError(ec, path, true));
        return false;
    }
    return true;
}

Value PropertyList::dateValue(double secondsSince1970) { return Value{{kDateTag, secondsSince1970}}; }

std::optional<double> PropertyList::dateSeconds(const Value& value) {
    // The size test leaves a larger dictionary alone even if it has a "$date" key, because turning
    // it into a date would lose its other entries.
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto it = value.find(kDateTag);
    if (it == value.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

Value PropertyList::dataValue(const Bytes& bytes) { return Value{{kDataTag, base64Encode(asStringView(bytes))}}; }

std::optional<Bytes> PropertyList::dataBytes(const Value& value) {
    // Accepts raw binary values besides the tagged text form, so both are written as data nodes.
    // Reading a file gives the tagged form.
    if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        return Bytes(bytes.begin(), bytes.end());
    }
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto it = value.find(kDataTag);
    if (it == value.end() || !it->is_string()) return std::nullopt;
    return base64Decode(it->get_ref<const std::string&>());
}
