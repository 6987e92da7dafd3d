/*
 * Shows a diagnostic text in a window and can pass its old and new versions to an external
 * comparison program. Montrer creates one TFicheTrace per displayed text, fills it, and hands over
 * the previous text with the program's settings when there is one. The displayer reads those
 * settings once, at construction, so a later EcrireComparateurTraces reaches only displayers
 * created afterwards. A click on the compare button writes two temporary files, which the window
 * holds in FFichiers until an accepted close removes them and schedules its own deletion.
 */
#include "diagnostics/EcranTrace.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "application/LancementExecutable.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/Registre.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFermerTrace, "&Fermer");
// Takes two values in this order: the folder, then the system's error text.
VW_RESOURCESTRING(SFichierComparaisonImpossible, "Impossible de créer le fichier de comparaison dans %s : %s");

namespace {

const QString ValeurProgramme = QStringLiteral("Programme");
const QString ValeurArguments = QStringLiteral("Arguments");

// The folder only the user reaches; the temporary folder when the session has none.
QString DossierComparaison()
{
    const QString d = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return d.isEmpty() ? QDir::tempPath() : d;
}

} // namespace

QStringList ArgumentsComparateurParDefaut()
{
    // Each title contains a space but is a single list item, so it needs no quotes here; they are
    // added when the list is stored as one string.
    return {QStringLiteral("/e"), QStringLiteral("/wl"), QStringLiteral("/wr"), QStringLiteral("/dl"),
            QStringLiteral("Ancienne trace"), QStringLiteral("/dr"), QStringLiteral("Nouvelle trace"), QStringLiteral("%1"),
            QStringLiteral("%2")};
}

TypeComparateurTraces LireComparateurTraces()
{
    ObjRegistre::TRegistre registre;
    const QString cle = QString::fromUtf8(CleComparateurTraces);
    TypeComparateurTraces c;
    // Trimmed so that a value made of blanks counts as no program, which keeps the comparison from
    // being offered.
    c.Programme = registre.LireUserClef(cle, ValeurProgramme).trimmed();
    const QString arguments = registre.LireUserClef(cle, ValeurArguments);
    // Blank arguments fall back to the defaults, so an empty list that was stored reads back as
    // the default one. Otherwise splitCommand undoes the quoting done by EcrireComparateurTraces.
    c.Arguments = arguments.trimmed().isEmpty() ? ArgumentsComparateurParDefaut() : QProcess::splitCommand(arguments);
    return c;
}

void EcrireComparateurTraces(const TypeComparateurTraces& AComparateur)
{
    ObjRegistre::TRegistre registre;
    const QString cle = QString::fromUtf8(CleComparateurTraces);
    QStringList cites;
    for (QString a : AComparateur.Arguments) {
        // splitCommand reads three quotes in a row as one literal quote, so a"b is stored as a"""b
        // and comes back unchanged.
        a.replace(u'"', QStringLiteral("\"\"\""));
        // Quotes keep an argument with spaces in one piece and keep an empty one from vanishing:
        // the items -x and Ancienne trace are stored as -x "Ancienne trace".
        cites.append(a.contains(u' ') || a.isEmpty() ? u'"' + a + u'"' : a);
    }
    registre.EcrireUserClef(cle, ValeurProgramme, AComparateur.Programme);
    registre.EcrireUserClef(cle, ValeurArguments, cites.join(u' '));
}

// ---- The window ---------------------------------------------------------------------------------

TFicheTrace::TFicheTrace(QObject* AOwner, const QString& ACaption, const QString& AEntete) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheTrace"));
    SetResizeable(true);
    SetBorderWidth(1);
    SetKeyPreview(true);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    setMinimumSize(100, 100);
    setWindowTitle(ACaption);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(5, 5, 5, 5);
    FMemoTrace = new TVWSpellRichEdit(Contenu());
    FMemoTrace->setObjectName(QStringLiteral("MemoTrace"));
    FMemoTrace->SetSpellCheckingVelloria(false);
    FMemoTrace->SetAutoTrim(true);
    FMemoTrace->SetCaption(AEntete);
    FMemoTrace->SetShowCaption(true);
    FMemoTrace->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemoTrace->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, each line of the trace stays on one row and long ones are reached with the
    // horizontal bar.
    FMemoTrace->setLineWrapMode(QTextEdit::NoWrap);
    colonne->addWidget(FMemoTrace, 1);
    FPanelBouton = new TVWSkinPanel(Contenu());
    FPanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    FPanelBouton->setFixedHeight(39);
    auto* boutons = new QHBoxLayout(FPanelBouton);
    boutons->setContentsMargins(0, 4, 0, 4);
    FLabelTracesDifferentes = new TVWLabel(FPanelBouton);
    FLabelTracesDifferentes->setObjectName(QStringLiteral("LabelTracesDifferentes"));
    FLabelTracesDifferentes->SetCaption(QStringLiteral("La nouvelle trace est différente de l'ancienne !"));
    FBtnComparaisonTraces = new TVWButton(FPanelBouton);
    FBtnComparaisonTraces->setObjectName(QStringLiteral("BtnComparaisonTraces"));
    FBtnComparaisonTraces->SetCaption(QStringLiteral("Comparer"));
    FBtnComparaisonTraces->setFixedSize(77, 22);
    FBtnFermer = new TVWButton(FPanelBouton);
    FBtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    FBtnFermer->SetCaption(LoadResString(SFermerTrace));
    FBtnFermer->setFixedSize(69, 22);
    FBtnFermer->setDefault(true);
    boutons->addWidget(FLabelTracesDifferentes);
    boutons->addWidget(FBtnComparaisonTraces);
    boutons->addStretch(1);
    boutons->addWidget(FBtnFermer);
    colonne->addWidget(FPanelBouton);
    // Both stay hidden until PreparerComparaison receives a program, so a first trace offers no
    // comparison.
    FLabelTracesDifferentes->hide();
    FBtnComparaisonTraces->hide();
    QObject::connect(FBtnComparaisonTraces, &QPushButton::clicked, this, [this] { ComparerTraces(); });
    // Goes through close() so that the button and the window frame share the clean-up in
    // closeEvent.
    QObject::connect(FBtnFermer, &QPushButton::clicked, this, [this] { close(); });
    resize(587 + 10, 450 + 10);
}

// Defined here because the header only declares QTemporaryFile, and destroying FFichiers needs the
// complete type.
TFicheTrace::~TFicheTrace() = default;

void TFicheTrace::AjouterTrace(const QString& ATexte)
{
    // Each call adds a paragraph below the text already there.
    FMemoTrace->append(ATexte);
}

void TFicheTrace::PreparerComparaison(const QString& AAncienneTrace, const TypeComparateurTraces& AComparateur)
{
    FAncienneTrace = AAncienneTrace;
    FComparateur = AComparateur;
    // The program alone decides whether the comparison is offered; the old text is kept in either
    // case.
    const bool avec = !AComparateur.Programme.isEmpty();
    FLabelTracesDifferentes->setVisible(avec);
    FBtnComparaisonTraces->setVisible(avec);
}

void TFicheTrace::ComparerTraces()
{
    const QString dossier = DossierComparaison();
    auto ecrire = [&](const QString& ATexte) {
        // exclusive, 0600 and a name of its own: another user never reads a server's traces
        auto f = std::make_unique<QTemporaryFile>(dossier + QStringLiteral("/VerificateurXXXXXX.log"));
        if (!f->open()) throw Exception(Format(LoadResString(SFichierComparaisonImpossible), dossier, f->errorString()));
        f->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!ATexte.isEmpty()) {
            // The byte-order mark tells the program that the text is UTF-8. An empty text skips
            // this and leaves a file of 0 bytes.
            const QByteArray octets = QByteArrayLiteral("\xEF\xBB\xBF") + ATexte.toUtf8();
            // The flush is needed because the file stays open here while another process reads it;
            // text still in the buffer would be missing there.
            if (f->write(octets) != octets.size() || !f->flush())
                throw Exception(Format(LoadResString(SFichierComparaisonImpossible), dossier, f->errorString()));
        }
        const QString nom = f->fileName();
        // The file is deleted when its QTemporaryFile is destroyed, so the window must hold it
        // while the program reads. Another click adds two more files, and all of them stay until
        // the window closes.
        FFichiers.push_back(std::move(f));
        return nom;
    };
    const QString ancien = ecrire(FAncienneTrace);
    const QString nouveau = ecrire(FMemoTrace->GetTexte().trimmed());
    QStringList arguments;
    // Works on a copy, so FComparateur keeps its placeholders and the next comparison can put in
    // its own file names. A placeholder may also be part of a longer argument.
    for (const QString& a : FComparateur.Arguments) arguments.append(QString(a).replace(QStringLiteral("%1"), ancien).replace(QStringLiteral("%2"), nouveau));
    LancerExecutable(FComparateur.Programme, arguments, QString(), QStringLiteral("open"), true, 5, true, nullptr);
}

QStringList TFicheTrace::FichiersComparaison() const
{
    QStringList r;
    for (const auto& f : FFichiers) r.append(f->fileName());
    return r;
}

void TFicheTrace::closeEvent(QCloseEvent* AEvent)
{
    inherited::closeEvent(AEvent);
    // A refused close leaves the window open, so its files must stay for a program that may still
    // be reading them.
    if (!AEvent->isAccepted()) return;
    FFichiers.clear();
    // Deletion is deferred because the window, and perhaps its button, is still on the call stack
    // here.
    deleteLater();
}

// ---- The displayer ------------------------------------------------------------------------------

TAfficheurTraceFicheTrace::TAfficheurTraceFicheTrace(const QString& ATitre)
    : FTitre(ATitre), FComparateur(LireComparateurTraces())
{
}

void TAfficheurTraceFicheTrace::Montrer(const QString& AEntete, const QString& ATexte, const QString& AAncienTexte,
                                        uint8_t AMode)
{
    // The base class calls this for mode 0 too; the text is recorded there, but no window opens.
    if (AMode == 0) return;
    // Created without an owner, so closeEvent is what frees it.
    auto* fiche = CreerFiche<TFicheTrace>(nullptr, FTitre, AEntete);
    fiche->AjouterTrace(ATexte);
    // An empty previous text means a first trace or a caller that did not ask for changes only, so
    // there is nothing to compare.
    if (!AAncienTexte.isEmpty()) fiche->PreparerComparaison(AAncienTexte, FComparateur);
    if (AMode == 1) {
        fiche->setModal(false);
        fiche->show();
    } else {
        // Blocks until the user closes the window, whereas show() above returns at once.
        fiche->exec();
    }
}
