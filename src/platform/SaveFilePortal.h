#pragma once
// The desktop's own save dialog, which can carry extra check boxes: the file chooser of the
// XDG desktop portal, in place of the common item dialog and its customisation interface.
#include <QList>
#include <QString>
#include <QStringList>

struct SaveFileChoice
{
    QString Id;
    QString Label;
    bool    Checked = false;
};

struct SaveFileRequest
{
    QString Title;
    QString AcceptLabel;
    QString CurrentName;     // the file name offered
    QString CurrentFolder;   // where the dialog opens
    // Caption and its patterns ("*.txt"), in order.
    QList<QPair<QString, QStringList>> Filters;
    QList<SaveFileChoice> Choices;
};

enum class SaveFileAnswer { Unavailable, Confirmed, Cancelled };

// Shows the portal's save dialog and waits for the user. Confirmed: AFileName is the chosen
// local file and AChoices the states the user left (a choice the portal does not report keeps
// its state). Unavailable when no portal answers on the bus (none running, no file chooser, an
// error, a non-local file): the caller then shows its own dialog. ABusAddress: the session bus
// when empty.
SaveFileAnswer RunSaveFilePortal(const SaveFileRequest& ARequest, QString& AFileName, QList<SaveFileChoice>& AChoices,
                                 const QString& ABusAddress = QString());

namespace DetailSaveFilePortal {
// The request object the portal answers on, from the caller's unique name and the token.
QString RequestPath(const QString& AUniqueName, const QString& AToken);
} // namespace DetailSaveFilePortal
