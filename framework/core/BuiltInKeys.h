#pragma once
// The keys the program carries, each in this one place. Each stays only because a peer or a stored
// format needs it, and each is the default of a setting (named beside it, read where it is used):
// an installation may set its own. None is ever traced, shown or written to a settings file.
// docs/BuiltInKeys.md says who needs which.

namespace kwo::builtin_keys {

// The DES file form the payroll programs, the filing plug-ins and the bureau body share
// (KWO_PAYROLL_FILE_KEY, KWO_CRYPT_MANAGER_KEY, [Bureau] BodyKey of WireLink.ini).
inline constexpr const char* kSharedFileKey = "pmzr6184";
// Checked configuration texts of existing installations (KWO_CONFIG_FILE_KEY).
inline constexpr const char* kConfigFileKey = "Wqxt7M42BRAVOZ";
// Files the bureau and other installations read (KWO_CRYPT_KEY).
inline constexpr const char* kClientFileKey = "KWO#FileKey@2019";
// Databases and their backups from before an installation had a key of its own; only read, to rekey
// them to the installation's key (no setting: nothing new is enciphered with it).
inline constexpr const char* kFormerDatabaseKey = "KWO#DBKey@KWOKHD";
// The HMAC-SHA256 key shared with the bureau ([Bureau] SignKey of WireLink.ini).
inline constexpr const char* kBureauSignKey = "kwoBureau24";
// The proxy password of proxy.ini as other installations wrote it (KWO_PROXY_PASSWORD_KEY, shared
// parameter "ProxyPasswordKey").
inline constexpr const char* kProxyPasswordKey = "r#Q7m^2vX!pe9&Lk";

// The strings the platform bridge enciphers for the frame and the other sub-applications, which
// decipher them with the same key and vector (KWO_STRING_KEY, KWO_STRING_IV).
inline constexpr const char* kBridgeStringKey = "KWO-Stage-Bridge-Str-Key";
inline constexpr const char* kBridgeStringIV = "KwoIv#08";
// The MAC of the row ids stored in existing databases (KWO_ROWID_KEY, [RowId] Key of Ravelin.ini).
inline constexpr const char* kRowIdKey = "qobrenk4820";

}  // namespace kwo::builtin_keys
