// The access token: made at random, read from a file, and found in a
// request's address or cookie.
#include "access_token.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "input_error.h"
#include "text_files.h"

namespace {

TEST(AccessToken, IsMadeOf32RandomBytes) {
  const std::string token = console::newAccessToken();
  // Each byte is written as two lowercase hex digits, so 32 bytes give 64 characters.
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
  // A second call must differ, which a constant or a generator restarted from the same seed would
  // fail.
  EXPECT_NE(token, console::newAccessToken());
}

TEST(AccessToken, IsReadFromAFilesFirstLineOrNamesTheFileAndLine) {
  const std::string path = (std::filesystem::temp_directory_path() / "access_token_test.txt").string();
  // The blanks around the token and the carriage return are dropped, and the second line is not
  // read as part of it.
  test_support::writeFile(path, "  0123456789abcdef-_.~XYZ \r\nsecond line\n");
  EXPECT_EQ(console::readAccessToken(path), "0123456789abcdef-_.~XYZ");
  // In turn: empty, token only on line two, too short, inner space, percent sign, 257 characters,
  // and a NUL as the 17th character, which the explicit length keeps in the string.
  for (const std::string& text : {std::string(), std::string("\n0123456789abcdefgh"), std::string("short"),
                                  std::string("0123456789 abcdefgh"), std::string("0123456789abcdef%41"),
                                  std::string(257, 'a'), std::string("0123456789abcdef\0", 17)}) {
    test_support::writeFile(path, text);
    try {
      console::readAccessToken(path);
      // Reached only if nothing was thrown; it records the failure and the loop goes on to the
      // next text.
      ADD_FAILURE() << "took \"" << text << "\"";
    } catch (const host::InputError& error) {
      EXPECT_NE(std::string(error.what()).find(path + ":1:"), std::string::npos) << error.what();
    }
  }
  std::filesystem::remove(path);
  // With the file just removed, a missing file must raise the same error type.
  EXPECT_THROW(console::readAccessToken(path), host::InputError);
}

TEST(AccessToken, IsShownInTheAddressElseInTheServersCookie) {
  struct Case {
    const char* target;
    const char* cookies;
    const char* shown;
  };
  // A non-empty token in the address wins over the cookie, an empty one falls back to it, and
  // names must match whole: neither 80801 nor 808 passes for 8080.
  const Case cases[] = {
      {"/?token=T1", "", "T1"},
      {"/ws?a=1&token=T2&b=2", "armsim-token-8080=C", "T2"},
      {"/", "x=1; armsim-token-8080=C3 ;y=2", "C3"},
      {"/?token=", "armsim-token-8080=C4", "C4"},
      {"/", "armsim-token-80801=C; armsim-token-808=C", ""},
      {"/?xtoken=T&tokens=T", "", ""},
      {"/", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(console::shownToken(c.target, c.cookies, "armsim-token-8080"), c.shown) << c.target << " " << c.cookies;
}

TEST(AccessToken, MatchesOnlyWhole) {
  const std::string token = "0123456789abcdef";
  EXPECT_TRUE(console::isAccessToken("0123456789abcdef", token));
  // Wrong case in the last letter, one character short, one too many, and nothing at all.
  for (const char* shown : {"0123456789abcdeF", "0123456789abcde", "0123456789abcdef0", ""})
    EXPECT_FALSE(console::isAccessToken(shown, token)) << shown;
}

}  // namespace
