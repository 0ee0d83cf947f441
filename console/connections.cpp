/*
 * Tracks connections through weak pointers, so the list never keeps one alive. Expired entries
 * stay until live() sweeps them out, which is why counting goes through it.
 */
#include "connections.h"

#include <vector>

namespace console {

size_t Connections::live() {
  open_.remove_if([](const std::weak_ptr<Connection>& connection) { return connection.expired(); });
  return open_.size();
}

bool Connections::admit(const std::shared_ptr<Connection>& connection) {
  // With a limit of 64 and 64 live, a newcomer gets in only if an idle one is ended.
  if (live() >= limit_ && !endOldestIdle()) return false;
  open_.push_back(connection);
  return true;
}

// The limit is not checked here; the HTTP connection's entry goes once its object is destroyed.
void Connections::upgrade(const std::shared_ptr<Connection>& webSocket) { open_.push_back(webSocket); }

bool Connections::endOldestIdle() {
  for (const std::weak_ptr<Connection>& entry : open_) {
    const std::shared_ptr<Connection> connection = entry.lock();
    if (connection && connection->idle()) {
      connection->abort();
      // Removed at once, since an aborted connection still held elsewhere would go on counting.
      open_.remove_if([&](const std::weak_ptr<Connection>& other) { return other.lock() == connection; });
      return true;
    }
  }
  return false;
}

// Ending one may end another's last operation: the list is copied first.
void Connections::endAll(const std::string& reason) {
  const std::vector<std::weak_ptr<Connection>> all(open_.begin(), open_.end());
  for (const std::weak_ptr<Connection>& entry : all)
    if (const std::shared_ptr<Connection> connection = entry.lock()) connection->end(reason);
}

void Connections::abortAll() {
  const std::vector<std::weak_ptr<Connection>> all(open_.begin(), open_.end());
  for (const std::weak_ptr<Connection>& entry : all)
    if (const std::shared_ptr<Connection> connection = entry.lock()) connection->abort();
}

bool Connections::empty() { return live() == 0; }

}  // namespace console
