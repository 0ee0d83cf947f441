// Whether a request's Host header names this server as its operator reaches
// it. A page of another site whose name has been made to resolve to this
// machine (DNS rebinding) sends its own name there, and the browser treats
// it as that site's page; only names this server knows for itself pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

struct ServerNames {
  // Names besides `localhost` and IP addresses (case-blind), from --allow-host.
  std::vector<std::string> allowed;
  unsigned short port = 0;  // the port the server listens on
};

// `host` is the Host header's value: an IP address (an IPv6 one in
// brackets), `localhost` or an allowed name, then `:` and the server's port
// (which a browser leaves out only for port 80). An IP address cannot be
// made to name another site, so every one passes.
bool namesThisServer(std::string_view host, const ServerNames& names);

}  // namespace console
