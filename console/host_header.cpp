/*
 * Splits a Host value into name and port, and passes it only when the port equals this server's
 * and the name is an IP address, `localhost` or an allowed name. The port is compared as text, so
 * `08080` does not match 8080.
 */
#include "host_header.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <cctype>

namespace console {
namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool isIpAddress(std::string_view name) {
  boost::system::error_code error;
  if (name.size() > 2 && name.front() == '[' && name.back() == ']')
    boost::asio::ip::make_address_v6(std::string(name.substr(1, name.size() - 2)), error);
  else
    boost::asio::ip::make_address_v4(std::string(name), error);
  return !error;
}

bool isKnownName(std::string_view name, const ServerNames& names) {
  if (isIpAddress(name) || equalsIgnoreCase(name, "localhost")) return true;
  return std::any_of(names.allowed.begin(), names.allowed.end(),
                     [&](const std::string& allowed) { return equalsIgnoreCase(name, allowed); });
}

}  // namespace

bool namesThisServer(std::string_view host, const ServerNames& names) {
  // The port follows the last colon after an IPv6 address's closing bracket.
  const size_t bracket = host.rfind(']');
  // For `[::1]:8080` the search starts at the bracket, index 4, and finds the colon at 5 rather
  // than one inside the address. With no colon the whole value is the name.
  const size_t colon = host.find(':', bracket == std::string_view::npos ? 0 : bracket);
  const std::string_view name = host.substr(0, colon);
  const std::string port = colon == std::string_view::npos ? "80" : std::string(host.substr(colon + 1));
  return port == std::to_string(names.port) && isKnownName(name, names);
}

}  // namespace console
