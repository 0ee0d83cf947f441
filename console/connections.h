// The server's open connections, oldest first: how many there may be, which
// goes first when there are too many, and ending them all when the server
// ends.
#pragma once

#include <list>
#include <memory>
#include <string>

namespace console {

class Connection {
 public:
  virtual ~Connection() = default;
  // Ends the connection in good order; a WebSocket's page is told `reason`.
  virtual void end(const std::string& reason) = 0;
  // Ends it now, whatever is on its way.
  virtual void abort() = 0;
  // True for an HTTP connection waiting for a request: the first to go
  // when there are too many.
  virtual bool idle() const = 0;
};

class Connections {
 public:
  explicit Connections(size_t limit) : limit_(limit) {}
  // Takes a new connection if there is room for it, making room by ending
  // the oldest idle connection; false if every connection is busy.
  bool admit(const std::shared_ptr<Connection>& connection);
  // An HTTP connection became a WebSocket: the WebSocket takes its place.
  void upgrade(const std::shared_ptr<Connection>& webSocket);
  // Ends the oldest idle connection; false if there is none.
  bool endOldestIdle();
  void endAll(const std::string& reason);
  void abortAll();
  bool empty();
  size_t limit() const { return limit_; }

 private:
  size_t live();

  size_t limit_;
  std::list<std::weak_ptr<Connection>> open_;  // in the order they came
};

}  // namespace console
