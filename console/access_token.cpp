/*
 * Makes a token from random bytes or reads one from a file, finds the one a request shows and
 * compares the two. The query and the cookies go through the same pair parser, which copies
 * nothing: the view shownToken returns points into the request's text, which must outlive it.
 */
#include "access_token.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "input_error.h"
#include "text_reader.h"

namespace console {
namespace {

constexpr size_t kRandomBytes = 32;
constexpr size_t kShortestToken = 16, kLongestToken = 256;

// Takes an unsigned char because std::isalnum is undefined for negative values.
bool isAddressCharacter(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; }

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of `name` among `separator`-separated `name=value` pairs.
std::string_view pairValue(std::string_view pairs, char separator, std::string_view name) {
  while (!pairs.empty()) {
    const size_t end = std::min(pairs.find(separator), pairs.size());
    const std::string_view pair = trimmed(pairs.substr(0, end));
    // The '=' must follow the name directly, so "tokens=x" is no match for "token".
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
      return pair.substr(name.size() + 1);
    // The last pair has no separator after it; the minimum keeps the removal within the text and
    // ends the loop.
    pairs.remove_prefix(std::min(end + 1, pairs.size()));
  }
  return {};
}

}  // namespace

std::string newAccessToken() {
  unsigned char bytes[kRandomBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the access token");
  static const char digits[] = "0123456789abcdef";
  std::string token;
  // High half first: byte 0xa7 becomes "a7".
  for (const unsigned char byte : bytes) token += {digits[byte >> 4], digits[byte & 15]};
  return token;
}

std::string readAccessToken(const std::string& path) {
  const std::string text = host::readFileBytes(path);
  // Without a line end the position is npos and the whole text is taken.
  const std::string_view token = trimmed(std::string_view(text).substr(0, text.find_first_of("\r\n")));
  if (token.size() < kShortestToken || token.size() > kLongestToken ||
      !std::all_of(token.begin(), token.end(), isAddressCharacter))
    throw host::InputError(path, 1,
                           "an access token is 16 to 256 letters, digits, '-', '_', '.' or '~' on the first line");
  return std::string(token);
}

bool isAccessToken(std::string_view shown, const std::string& token) {
  // The sizes are compared first because CRYPTO_memcmp reads token.size() bytes from both.
  return shown.size() == token.size() && CRYPTO_memcmp(shown.data(), token.data(), token.size()) == 0;
}

std::string_view shownToken(std::string_view target, std::string_view cookies, std::string_view cookieName) {
  const size_t query = target.find('?');
  if (query != std::string_view::npos) {
    const std::string_view fromQuery = pairValue(target.substr(query + 1), '&', "token");
    // An empty "token=" counts as absent, so the cookie is tried.
    if (!fromQuery.empty()) return fromQuery;
  }
  return pairValue(cookies, ';', cookieName);
}

}  // namespace console
