/*
 * Turns JSON values into ASCII-only text for the server link and reads server text back under a
 * depth limit. Writing lets the library do all the escaping, then undoes the escape of DEL alone.
 * Reading first escapes raw control characters inside strings, then streams the text into a
 * handler that builds the value and refuses excess nesting. A failed read is traced by depth or
 * byte position and yields nullopt.
 */
#include "link/codec/PayloadJson.h"

#include <QString>

#include <algorithm>

#include "platform/Trace.h"

namespace link {
namespace {

using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value like the library's own reader, but stops at maxDepth and keeps the error
// position instead of the library's message, which quotes the text.
class BoundedReader {
public:
    explicit BoundedReader(Json& result) : m_dom(result, false) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool v) { return m_dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return m_dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return m_dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) { return m_dom.number_float(v, s); }
    bool string(std::string& v) { return m_dom.string(v); }
    bool binary(Json::binary_t& v) { return m_dom.binary(v); }
    bool start_object(std::size_t n) { return enter() && m_dom.start_object(n); }
    bool key(std::string& v) { return m_dom.key(v); }
    bool end_object() {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t n) { return enter() && m_dom.start_array(n); }
    bool end_array() {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        m_errorPosition = position;
        return false;
    }

    bool tooDeep() const { return m_tooDeep; }
    std::size_t errorPosition() const { return m_errorPosition; }

private:
    // Counts the open containers; a false return makes the library stop the parse without calling
    // parse_error. With maxDepth at 64, the 64th nested array is accepted and the 65th sets the
    // flag, by which read() tells this refusal from a syntax error.
    bool enter() {
        if (++m_depth <= PayloadJson::maxDepth) return true;
        m_tooDeep = true;
        return false;
    }

    DomParser m_dom;
    int m_depth = 0;
    bool m_tooDeep = false;
    std::size_t m_errorPosition = 0;
};

// The server's texts may hold raw control characters inside string values, which the
// library's reader refuses; they are escaped first. Returns an empty array when none occur.
QByteArray escapeRawControls(QByteArrayView text) {
    static const char* const kHex = "0123456789abcdef";
    QByteArray out;
    if (std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return out;
    }
    bool inString = false;
    bool escaped = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only string contents are changed: a newline or tab between tokens is legal JSON
        // whitespace and must stay.
        if (inString && !escaped && c < 0x20) {
            // The copy starts at the first such character and takes over the i bytes before it. A
            // text with control characters only between tokens thus still returns an empty array,
            // and read() keeps the original.
            if (out.isEmpty()) {
                out.reserve(text.size() + 16);
                out.append(text.data(), i);
            }
            out.append('\\');
            switch (c) {
                case '\b':
                    out.append('b');
                    break;
                case '\f':
                    out.append('f');
                    break;
                case '\n':
                    out.append('n');
                    break;
                case '\r':
                    out.append('r');
                    break;
                case '\t':
                    out.append('t');
                    break;
                default:
                    out.append("u00").append(kHex[c >> 4]).append(kHex[c & 15]);
            }
            // The string state needs no update, since a control character neither closes the
            // string nor starts an escape.
            continue;
        }
        if (!out.isEmpty()) out.append(static_cast<char>(c));
        if (!inString) {
            inString = c == '"';
        } else if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            inString = false;
        }
    }
    return out;
}

}  // namespace

std::string PayloadJson::write(const Json& value) {
    // Invalid UTF-8 in a string is replaced by U+FFFD here; the library's default handler would
    // throw.
    std::string text = value.dump(-1, ' ', true, Json::error_handler_t::replace);
    // The library also escapes DEL, which is ASCII and stands as itself in our records.
    if (text.find("\\u007f") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    // Escapes are walked in pairs so that a literal backslash followed by u007f survives. It is
    // dumped as two backslashes and u007f; the pair is copied whole, and the u007f after it is
    // plain text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (text.compare(i, 6, "\\u007f") == 0) {
            out += '\x7f';
            // Together with the loop's own increment this passes all six characters of the escape.
            i += 5;
        } else {
            out.append(text, i, 2);  // an escape pair: its second character is never a new escape
            ++i;
        }
    }
    return out;
}

std::optional<Json> PayloadJson::read(QByteArrayView text) {
    const QByteArray escaped = escapeRawControls(text);
    // The view now points into the local copy, which must stay in scope until the parse is done.
    if (!escaped.isEmpty()) text = escaped;
    Json result;
    BoundedReader reader(result);
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const bool ok =
        Json::sax_parse(begin, begin + text.size(), &reader, nlohmann::detail::input_format_t::json,
                        /*strict=*/false);
    if (ok) return result;
    if (reader.tooDeep()) {
        platform::trace("codec", QStringLiteral("JSON nested deeper than %1 levels refused").arg(maxDepth));
    } else {
        // Size and position refer to the escaped copy when one was made: a raw newline adds one
        // byte to it, a raw 0x01 adds five.
        platform::trace("codec",
                        QStringLiteral("no JSON value at the start of a %1-byte text (error at byte %2)")
                            .arg(text.size())
                            .arg(reader.errorPosition()));
    }
    return std::nullopt;
}

}  // namespace link
