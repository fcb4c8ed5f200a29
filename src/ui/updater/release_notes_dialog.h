// The window that shows a release before it is downloaded: a heading, the release's notes in
// a read-only plain-text view, and the buttons Download and Install (accept) and Later
// (reject; also Escape and the close button). The notes are signed, but they are still the
// feed's words: they are shown as text, never as markup, so they can hold no link.
#pragma once

#include <QString>

class QDialog;

namespace vantrel::updater {

// A new dialog, deleted when it closes, not yet shown. Its children are named for tests:
// "heading", "notes" (hidden when there are none), "install" and "later".
QDialog* NewReleaseNotesDialog(const QString& title, const QString& heading, const QString& notes,
                               const QString& installText, const QString& laterText);

}  // namespace vantrel::updater
