// The console's access token: a secret the server makes at start (or reads
// from a file), which the page's address carries and every request must
// show, as notebook servers do, so that no one else on the network or on
// this machine reaches the console.
#pragma once

#include <string>
#include <string_view>

namespace console {

// 32 random bytes from the system's generator, as 64 hexadecimal digits.
std::string newAccessToken();

// The token in the file's first line, blanks around it ignored: 16 to 256
// letters, digits, '-', '_', '.' or '~' (characters an address carries as
// they are). Throws host::InputError naming the file and line otherwise.
std::string readAccessToken(const std::string& path);

// Whether `shown` is the token; the time it takes does not depend on where
// they differ.
bool isAccessToken(std::string_view shown, const std::string& token);

// The token a request shows: its target's query parameter `token`, else
// its cookie `cookieName`; empty if neither is there.
std::string_view shownToken(std::string_view target, std::string_view cookies, std::string_view cookieName);

}  // namespace console
