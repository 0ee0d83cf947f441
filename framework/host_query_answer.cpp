/*
 * Fills the asker's buffer, cutting long text: size 4 and "abcdef" leave "abc" with length 6.
 */
#include "host_query_answer.h"

#include <cstdio>

#include "host_queries.h"

namespace arm {

int answerHostQuery(void* context, const std::string& text) {
  HostQueryAnswer& answer = *static_cast<HostQueryAnswer*>(context);
  if (answer.size > 0) std::snprintf(answer.text, answer.size, "%s", text.c_str());
  answer.length = text.size();
  return 1;
}

}  // namespace arm
