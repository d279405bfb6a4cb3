#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/forms/form_set.h"
#include "app/main_start.h"
#include "app/main_window/main_window.h"
#include "app/main_window/main_window_view.h"
#include "app/program_view.h"
#include "app/settings_editor/make_cfg.h"
#include "app/settings_editor/make_cfg_view.h"
#include "delivery/frm_disp2.h"
#include "delivery/frm_disp2_view.h"
#include "delivery/frm_send_mail_view.h"
#include "delivery/frm_ver.h"
#include "delivery/frm_ver_view.h"
#include "delivery/frm_web_url.h"
#include "delivery/frm_web_url_view.h"
#include "delivery/mail_words.h"
#include "dialogs/frm_overlay.h"
#include "dialogs/frm_overlay_view.h"
#include "dialogs/make_ccc_zsm.h"
#include "dialogs/make_ccc_zsm_view.h"
#include "dialogs/select_cont.h"
#include "dialogs/select_cont_view.h"
#include "dialogs/set_contest.h"
#include "dialogs/set_contest_view.h"
#include "platform/qt/view_manager.h"
#include "readers/zlog_all_layout.h"
#include "tests/dialogs/ccc_dialog_fixture.h"
#include "tests/support/app_fixture.h"

namespace kv {
namespace {

std::string u(const QString& s) { return s.toUtf8().toStdString(); }

std::string size_text(const QSize& s) {
  return std::to_string(s.width()) + "x" + std::to_string(s.height());
}

// Where a widget's text does not fit its box, as "name "text" needs WxH, has WxH".
std::string cut(const QWidget& w, const QString& text, const QSize& needs, const QSize& has) {
  return u(w.objectName()) + " \"" + u(text) + "\" needs " + size_text(needs) + ", has " +
         size_text(has);
}

bool fits(const QSize& needs, const QSize& has) {
  return needs.width() <= has.width() && needs.height() <= has.height();
}

// The width a line edit's text needs and the width it gets inside frame and margins.
void line_edit_cut(const QLineEdit& edit, std::vector<std::string>& cuts) {
  if (edit.text().isEmpty()) return;
  QStyleOptionFrame opt;
  opt.initFrom(&edit);
  opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  QRect inside = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit);
  inside = inside.marginsRemoved(edit.textMargins());
  // The edit keeps two pixels on each side and one for the cursor.
  QSize has(inside.width() - 2 * 2 - 1, inside.height());
  QSize needs(edit.fontMetrics().horizontalAdvance(edit.text()), edit.fontMetrics().height());
  if (!fits(needs, has)) cuts.push_back(cut(edit, edit.text(), needs, has));
}

void group_box_cut(const QGroupBox& box, std::vector<std::string>& cuts) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(&box);
  opt.text = box.title();
  opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  opt.lineWidth = 1;
  QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
  // The style may round the label's width down by a pixel: the frame's edge is what cuts.
  QSize needs(box.fontMetrics().horizontalAdvance(box.title()), box.fontMetrics().height());
  QSize has(box.width() - label.left(), label.height());
  if (!fits(needs, has)) cuts.push_back(cut(box, box.title(), needs, has));
}

// A list, page or text box shows its text whole when it needs no scrolling across; the
// messages box, which the operator only reads, also none down.
void scroll_area_cut(const QAbstractScrollArea& area, std::vector<std::string>& cuts) {
  const QScrollBar* across = area.horizontalScrollBar();
  const QScrollBar* down = area.verticalScrollBar();
  auto* text = qobject_cast<const QPlainTextEdit*>(&area);
  bool read_only_text = text && text->isReadOnly();
  if (across->maximum() > 0 || (read_only_text && down->maximum() > 0)) {
    QSize viewport = area.viewport()->size();
    QSize needs(viewport.width() + across->maximum(),
                viewport.height() + (read_only_text ? down->maximum() : 0));
    QString what = text ? text->toPlainText().section('\n', 0, 0) : QString();
    if (auto* list = qobject_cast<const QListWidget*>(&area); list && list->count() > 0) {
      what = list->item(0)->text();
    }
    cuts.push_back(cut(area, what, needs, viewport));
  }
}

void menu_bar_cut(const QMenuBar& bar, std::vector<std::string>& cuts) {
  for (QAction* a : bar.actions()) {
    if (!a->isVisible()) continue;
    QRect r = bar.actionGeometry(a);
    if (r.isEmpty() || !bar.rect().contains(r)) {
      cuts.push_back(u(a->objectName()) + " \"" + u(a->text()) + "\" is not in the menu bar");
    }
  }
  auto* more = bar.findChild<QToolButton*>("qt_menubar_ext_button");
  if (more && more->isVisible()) cuts.push_back("the menu bar hides entries behind »");
}

// Every control of the window whose text its box, or the window, cuts.
std::vector<std::string> cut_texts(QWidget& window) {
  std::vector<std::string> cuts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    QRect in_window(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().contains(in_window) && !w->objectName().startsWith("qt_")) {
      cuts.push_back(u(w->objectName()) + " lies outside the window");
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      QSize needs = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                      : label->sizeHint();
      if (!fits(needs, label->size())) cuts.push_back(cut(*label, label->text(), needs, w->size()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (button->text().isEmpty() || w->objectName().startsWith("qt_")) continue;
      if (!fits(button->sizeHint(), button->size())) {
        cuts.push_back(cut(*button, button->text(), button->sizeHint(), button->size()));
      }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      line_edit_cut(*edit, cuts);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
      group_box_cut(*box, cuts);
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      scroll_area_cut(*area, cuts);
    } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
      menu_bar_cut(*bar, cuts);
    }
  }
  return cuts;
}

// A 1366x768 screen, less the window's title bar and the task bar.
constexpr QSize SCREEN_ROOM(1366, 700);

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The check itself: controls squeezed into boxes too small for their text are each reported,
// and the same controls in a layout are not.
TEST(screens_check, FindsEveryTextCutByItsBoxOrTheWindow) {
  QWidget window;
  window.resize(400, 300);
  auto put = [&window](QWidget* w, const char* name, QRect at) {
    w->setParent(&window);
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
  };
  put(new QLabel(QString::fromUtf8("ＪＳＴ を ＵＴＣ に変換")), "label", {0, 0, 40, 30});
  put(new QPushButton(QString::fromUtf8("e-mail の送信")), "button", {0, 40, 40, 30});
  put(new QCheckBox(QStringLiteral("for eQSL")), "check", {0, 80, 30, 30});
  put(new QLineEdit(QStringLiteral("ja1abc@example.jp")), "edit", {0, 120, 40, 30});
  put(new QGroupBox(QStringLiteral(" Operator ")), "frame", {0, 160, 30, 60});
  auto* text = new QPlainTextEdit(QString(200, 'x'));
  text->setReadOnly(true);
  put(text, "text", {100, 0, 100, 80});
  put(new QLabel(QStringLiteral("JA1ABC")), "outside", {380, 100, 100, 30});
  window.show();
  QApplication::processEvents();
  std::vector<std::string> cuts = cut_texts(window);
  for (const char* name : {"label", "button", "check", "edit", "frame", "text", "outside"}) {
    EXPECT_EQ(std::count_if(cuts.begin(), cuts.end(),
                            [&](const std::string& c) { return c.rfind(name, 0) == 0; }),
              1)
        << name << " in\n"
        << joined(cuts);
  }

  QWidget laid_out;
  auto* box = new QVBoxLayout(&laid_out);
  for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->objectName() != "text") box->addWidget(w);
  }
  laid_out.show();
  QApplication::processEvents();
  EXPECT_EQ(joined(cut_texts(laid_out)), "");
}

const char* const FORM_NAMES[] = {
    MAIN_FORM,        MAKE_CFG_FORM,  SELECT_CONT_FORM,   MAKE_CCC_ZSM_FORM, SET_CONTEST_FORM,
    FRM_OVERLAY_FORM, FRM_DISP2_FORM, FRM_SEND_MAIL_FORM, FRM_VER_FORM,      FRM_WEB_URL_FORM};

// The program with every window it has, started in a program folder with the shipped reference
// files and an operator's settings; each test walks to a window as the operator does, takes its
// picture under build/screens/ and checks that no control's text is cut.
class screens : public testing::app_fixture {
 protected:
  void SetUp() override {
    app_fixture::SetUp();
    copy_reference_files();
    // A folder whose path matches no contest rule of the CCC contest dialog.
    for (int n = 0; logs.empty(); ++n) {
      std::string p = "/tmp/kv-screens-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (std::filesystem::create_directory(p)) logs = p + "/";
    }
    write_complete_settings({"CLUB=Tokyo Contest Club", "Comments_1=IC-7300 100W",
                             "Comments_2=Dipole 15m high", "eQSLcom=TNX QSO 73", "e_add2_to=JA1XYZ",
                             "e_add2=ja1xyz@example.jp", "dir_pad=/usr/bin/mousepad",
                             "Set_in_dir=" + logs});
    start_view_manager();
    register_view(MAIN_FORM, make_main_window_view);
    register_dialog_views();
    run_event([&] { Main(app_dir()); });
  }

  void TearDown() override {
    // The windows go before the fixture drops their models; later tests make their own.
    for (const char* name : FORM_NAMES) {
      delete view_of(name);
      register_view(name, [](form&) { return nullptr; });
    }
    std::error_code ec;
    std::filesystem::remove_all(logs, ec);
    app_fixture::TearDown();
  }

  void choose(const char* menu, const std::string& path) {
    services.open_answers.push_back(path);
    click(MAIN_FORM, menu);
  }

  void click(const char* form_name, const char* control, int index = -1) {
    form* f = forms().find(form_name);
    if (!f) throw std::runtime_error(std::string(form_name) + " is not loaded");
    run_event([&] { f->click(control, index); });
  }

  QWidget& window(const char* form_name) {
    QWidget* w = view_of(form_name);
    if (!w) throw std::runtime_error(std::string("no window for ") + form_name);
    return *w;
  }

  // Lays the window out as it opens, saves its picture and returns the cut texts.
  std::vector<std::string> picture(QWidget& w, const char* file) {
    w.show();
    QApplication::processEvents();
    if (w.layout()) w.layout()->activate();
    QApplication::processEvents();
    QDir().mkpath(KORVANEL_BUILD_DIR "/screens");
    EXPECT_TRUE(w.grab().save(QString(KORVANEL_BUILD_DIR "/screens/") + file + ".png")) << file;
    std::vector<std::string> cuts = cut_texts(w);
    if (!fits(w.size(), SCREEN_ROOM)) {
      cuts.push_back(std::string("the window of ") + size_text(w.size()) + " leaves the screen");
    }
    return cuts;
  }

  // A zLog ALL log of a CQ WW weekend: a few QSOs, one whose received zone was never typed.
  std::string write_all_log(const std::string& name) {
    std::vector<std::string> lines = {zlog_all_header()};
    const char* calls[] = {"K1AR", "DL1ABC", "UA9AA", "VK2XYZ"};
    const char* zones[] = {"05", "14", "", "30"};
    for (int i = 0; i < 4; ++i) {
      all_qso q;
      q.date = "2026/11/28";
      q.time = "00:0" + std::to_string(i + 1);
      q.call = calls[i];
      q.rst_sent = q.rst_rcvd = "599";
      q.sent_exch = "25";
      q.rcvd_exch = zones[i];
      q.multi1 = zones[i];
      q.new_multi1 = *zones[i] != '\0';
      q.multi2 = "-";
      q.band = "14";
      q.mode = "CW";
      q.points = "3";
      lines.push_back(zlog_all_line(q));
    }
    return write_cp932(logs + name, lines);
  }

  std::string write_summary(const std::string& name) {
    return write_cp932(logs + name, {"CQWW DX Contest", "Call sign: JA1ABC",
                                     "Category: Single-op 14 MHz CW", "Total score : 1200"});
  }

  // The CQ WW log with its summary sheet chosen and converted.
  void convert_cqww_log() {
    write_summary("ja1abc.zsm");
    choose("mnuOpen_all", write_all_log("ja1abc.all"));
    click(MAIN_FORM, "kaishi");
    take_message_boxes();
  }

  std::string logs;
};

TEST_F(screens, MainWindowAfterAConversionAndTheCheckReport) {
  convert_cqww_log();
  EXPECT_EQ(joined(picture(window(MAIN_FORM), "main_window_converted")), "");
  // The zone left out shows in the check report.
  QWidget& viewer = window(FRM_DISP2_FORM);
  auto* report = viewer.findChild<QListWidget*>("List1");
  EXPECT_NE(u(report->item(0)->text()).find("ja1abc.all"), std::string::npos);
  // The finding under its ruler lines, as the operator scrolls down to it.
  report->scrollToBottom();
  EXPECT_EQ(joined(picture(viewer, "viewer_check_report")), "");
}

TEST_F(screens, MailWindowBrowserWindowAndAboutBox) {
  convert_cqww_log();
  click(MAIN_FORM, "mnuWeb_URL");
  EXPECT_EQ(joined(picture(window(FRM_WEB_URL_FORM), "browser_window")), "");
  click(MAIN_FORM, "mnuVer");
  EXPECT_EQ(joined(picture(window(FRM_VER_FORM), "about_box")), "");
  click(MAIN_FORM, "cmdMail_Send");
  EXPECT_EQ(joined(picture(window(FRM_SEND_MAIL_FORM), "mail_window")), "");
}

TEST_F(screens, SettingsEditor) {
  click(MAIN_FORM, "mnuMake");
  EXPECT_EQ(joined(picture(window(MAKE_CFG_FORM), "settings_editor")), "");
}

TEST_F(screens, SelectionDialogAndOverlayDialog) {
  // Without the logger's summary sheet the operator chooses the contest.
  choose("mnuOpen_all", write_all_log("ja1abc.all"));
  QWidget& dialog = window(SELECT_CONT_FORM);
  // JIDX brings the longest notes: the power classes and the prefecture number.
  auto* contests = dialog.findChild<QListWidget*>("List1");
  auto jidx = contests->findItems(QStringLiteral("JIDX Contest"), Qt::MatchExactly);
  ASSERT_EQ(jidx.size(), 1);
  contests->setCurrentItem(jidx[0]);
  EXPECT_NE(u(dialog.findChild<QLabel*>("Label2")->text()).find("High Power"), std::string::npos);
  EXPECT_EQ(joined(picture(dialog, "selection_dialog")), "");

  write_summary("ja1abc_wpx.zsm");
  std::string wpx = write_all_log("ja1abc_wpx.all");
  // The logger's sheet names CQ WPX: the overlay dialog opens for it.
  write_cp932(logs + "ja1abc_wpx.zsm", {"CQ WPX Contest", "Call sign: JA1ABC",
                                        "Category: Single-op 14 MHz CW", "Total score : 1200"});
  choose("mnuOpen_all", wpx);
  take_message_boxes();
  QWidget& overlay = window(FRM_OVERLAY_FORM);
  click(FRM_OVERLAY_FORM, "Option1", 1);
  EXPECT_EQ(joined(picture(overlay, "overlay_dialog")), "");
}

TEST_F(screens, ContestDialogAndCccSummaryDialog) {
  std::string bytes;
  for (int i = 0; i < 3; ++i) bytes += testing::bin_qso(testing::bin_kind::cqww, 33);
  choose("mnuOpen_bin", write_bytes(logs + "ja1abc.bin", bytes));
  EXPECT_EQ(joined(picture(window(SET_CONTEST_FORM), "contest_dialog")), "");

  std::string qso = testing::cqww_text_qso();
  choose("mnuOpen_txt", write_cp932(logs + "ja1abc.txt", {"CCC TXT file for CQWW contest", qso}));
  take_message_boxes();
  EXPECT_EQ(joined(picture(window(MAKE_CCC_ZSM_FORM), "ccc_summary_dialog")), "");
}

}  // namespace
}  // namespace kv
