// The command line the lobby starts the client with: ten fields, each ended by "$" — account,
// login key, server host, server port, location text, proxy type (0 direct, 5 SOCKS5), proxy
// host, proxy port, proxy user, proxy password. A line whose first character is "@" selects the
// offline test mode; one whose last character is not "$" joins the table as a watcher.
//
// The login key and the proxy password are secrets: kept in memory only, sent only in the login
// block and the proxy's authentication, never logged, and blanked in the process's argument
// vector as soon as main() hands the vector over, before anything else of the start-up.
#pragma once

#include <cstdint>
#include <string>

// The fields, empty texts and 0 numbers until parsed (a field without its "$" keeps them).
extern std::string AccountName;    // field 1: the own account
extern std::string LoginKey;       // field 2: secret
extern std::string ServerHost;     // field 3: the game server; with a proxy a dotted IPv4 address
extern std::int32_t ServerPort;    // field 4
extern std::string LocationText;   // field 5: caption of the Location label
extern std::int32_t ProxyType;     // field 6: 0 direct, 5 SOCKS5, other values: no connection
extern std::string ProxyHost;      // field 7
extern std::int32_t ProxyPort;     // field 8
extern std::string ProxyUser;      // field 9
extern std::string ProxyPassword;  // field 10: secret
// Byte lengths of the user and the password (a length above 255 is refused when it is sent).
extern std::int32_t ProxyUserLen;
extern std::int32_t ProxyPasswordLen;

// A number field whose text is not a decimal number reads as this value, which names no port
// and no proxy type, so that the connection refuses it where the field is used.
inline constexpr std::int32_t NotANumber = -1;

// The program's command line as the lobby wrote it: the arguments after the program's name,
// joined by single blanks.
std::string ProgramCommandLine(int argc, char** argv);
// The same for the argument vector main() handed over with KeepProgramArguments ("" when none),
// as it was before its secrets were blanked.
std::string ProgramCommandLine();
// Keeps the command line, then blanks its secrets in the argument vector at once.
void KeepProgramArguments(int argc, char** argv);
// The line without blanks at either end.
std::string TrimBlanks(const std::string& line);
// The trimmed line selects the offline test mode.
bool IsTestModeLine(const std::string& trimmed);

// Reads a trimmed, non-empty line that is not the test-mode form: SpectatorMode from its last
// character, then the ten fields.
void ParseCommandLine(const std::string& trimmed);

// Overwrites every argument that holds a byte of the login key or the proxy password with
// blanks, so that no process listing shows the secrets nor their lengths.
void BlankCommandLineSecrets(int argc, char** argv);
// The same in the argument vector main() kept.
void BlankCommandLineSecrets();
