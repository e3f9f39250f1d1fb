#include "core/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace polka {
namespace {

// One whole conversion; nothing when iconv refuses any byte of it.
std::optional<QByteArray> Convert(const char* to, const char* from, const QByteArray& in,
                                  qsizetype outCapacity) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::vector<char> out(static_cast<std::size_t>(outCapacity) + 8);
    char* inPtr = const_cast<char*>(in.constData());
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::optional<QByteArray> result;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
        inLeft == 0 &&
        iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) {
        result = QByteArray(out.data(), static_cast<qsizetype>(out.size() - outLeft));
    }
    iconv_close(cd);
    return result;
}

// The CP932 bytes of text with the text they read back as.
std::optional<std::pair<QByteArray, QString>> RoundTrip(const QString& text) {
    // CP932 has nothing outside the basic plane, and a lone surrogate is no character.
    for (QChar c : text) {
        if (c.isSurrogate()) return std::nullopt;
    }
    const QByteArray utf8 = text.toUtf8();
    // Every character takes at most as many CP932 bytes as UTF-8 bytes.
    auto bytes = Convert("CP932", "UTF-8", utf8, utf8.size());
    if (!bytes) return std::nullopt;
    auto back = DecodeCp932(*bytes);
    if (!back) return std::nullopt;
    return std::pair{*bytes, *back};
}

}  // namespace

std::optional<QByteArray> EncodeCp932(const QString& text) {
    auto trip = RoundTrip(text);
    // A best-fit mapping would read back as another character: refuse it.
    if (!trip || trip->second != text) return std::nullopt;
    return trip->first;
}

std::optional<QString> Cp932Form(const QString& text) {
    auto trip = RoundTrip(text);
    if (!trip || trip->second.size() != text.size()) return std::nullopt;
    const QString& form = trip->second;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash or tilde for ¥ or ‾ would be another sign, not another
        // drawing of the same one.
        if (form[i] != text[i] && form[i].unicode() < 0x80) return std::nullopt;
    }
    return form;
}

std::optional<QString> DecodeCp932(const QByteArray& bytes) {
    // One CP932 byte becomes at most three UTF-8 bytes (half-width katakana).
    auto utf8 = Convert("UTF-8", "CP932", bytes, bytes.size() * 3);
    if (!utf8) return std::nullopt;
    return QString::fromUtf8(*utf8);
}

}  // namespace polka
