#pragma once

// The fixed words of the e-mail: the window's modes, the ways of using the summary sheet, the
// status texts and the error numbers of the mail interface.
namespace kv {

inline constexpr const char* FRM_SEND_MAIL_FORM = "frmSend_Mail";

inline constexpr const char* MAIL_SEND_OK = "Send_OK";
inline constexpr const char* MAIL_SEND_TEST = "Send_Test";
// Only the Cabrillo file is attached, or the Cabrillo file and the ".sum" copy.
inline constexpr const char* MAIL_ADD_NO = "ADD_NO";
inline constexpr const char* MAIL_ADD_YES = "ADD_YES";
inline constexpr const char* SUM_COPY_EXT = ".sum";

inline constexpr const char* SENT_CAPTION = "送信完了";
inline constexpr const char* TEST_SENT_CAPTION = "ﾃｽﾄ 完了";
inline constexpr const char* SEND_STOPPED_CAPTION = "送信中止";

// The mail interface's numbers for a failed send and for an attachment that is not there.
inline constexpr int MAIL_FAILURE = 32002;
inline constexpr int MAIL_ATTACHMENT_NOT_FOUND = 32011;

}  // namespace kv
