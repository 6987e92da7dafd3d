/*
 * Turns a failed assertion into one of three outcomes: go on, stop in the debugger, or silence it.
 * The handler picks the option for the kind of thread that failed and, for the dialogue, checks
 * the silenced addresses, builds the texts and loops on boxes until it has an answer. A scoped
 * object freezes the other threads around each box, which then runs on the GUI thread, directly or
 * through a blocking call from a worker. A nesting count keeps inner boxes from freezing again,
 * and one mutex covers the silenced set and the installation state.
 */
#include "CommunProduits/Affichage/dialogues/PointArret.h"
#include "application/ApplicationGraphique.h"
#include "core/Assertions.h"
#include "core/ResourceString.h"
#include "platform/HostInfo.h"
#include "platform/ThreadFreeze.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <QAbstractButton>
#include <QPushButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <atomic>
#include <csignal>
#include <unistd.h>

VW_RESOURCESTRING(SArreterInt3, "Arrêter (INT3)");
VW_RESOURCESTRING(SContinuer, "Continuer");
VW_RESOURCESTRING(STjsIgnorer, "Tjs ignorer");
VW_RESOURCESTRING(SOperationImpossible, "Opération impossible");
VW_RESOURCESTRING(SAucunDebugger, "Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus actuel.\r\n\r\n");
VW_RESOURCESTRING(SConfirmation, "Confirmation");
VW_RESOURCESTRING(SRevenirEcranPrecedent, "(Cliquez sur \"Non\" pour revenir à l'écran précédent)");
VW_RESOURCESTRING(SEchecAssertion, "Echec de l'assertion");
VW_RESOURCESTRING(SAssertionNonValide, "Assertion non valide : ");
VW_RESOURCESTRING(SAssertionSansMessage, "(Aucun message)");
VW_RESOURCESTRING(SConfirmationDesactivation, "Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n");

using namespace BoitesPointArret;

namespace {

// Number of breakpoint boxes open in the process; above zero, SuspendreAutresThreads freezes
// nothing.
std::atomic<int32_t> GImbrication{0};
QMutex GVerrou;   // the silenced set and the handler's state
// Keyed by the address received with the failure, not by message: two messages failing at the same
// address are silenced together.
QSet<quintptr> GIgnorees;
TGestionnaireAssertion GPrecedent = nullptr;
bool GInstalle = false;
// An empty function stands for the platform box, and likewise an empty GDetection for the real
// check.
TAfficheurBoitePointArret GAfficheur;
std::function<bool()> GDetection;

// Asked anew at each use, so a debugger attached while a box is open is seen at the next press.
bool Debogueur()
{
    return GDetection ? GDetection() : DebuggerAttached();
}

// Reads the icon from the mask 0xF0 and the button set from 0xF. For 0x2013 (modal, stop icon,
// Yes/No/Cancel) these give 0x10, the critical icon, and 0x3, three buttons; the modal bit falls
// outside both.
int32_t BoitePlateforme(const QString& ACaption, const QString& ATexte, uint32_t AFlags, const TypeNomsBoutons& ANoms)
{
    QMessageBox boite;
    boite.setWindowTitle(ACaption);
    boite.setText(ATexte);
    boite.setIcon((AFlags & 0xF0) == MB_ICONSTOP       ? QMessageBox::Critical
                  : (AFlags & 0xF0) == MB_ICONQUESTION ? QMessageBox::Question
                                                       : QMessageBox::NoIcon);
    // One table both builds the buttons and turns the Qt answer back into the identifier to
    // return.
    struct Bouton
    {
        int32_t Id;
        QMessageBox::StandardButton Standard;
    };
    std::vector<Bouton> boutons;
    switch (AFlags & 0xF) {
    case MB_YESNOCANCEL: boutons = {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}, {IDCANCEL, QMessageBox::Cancel}}; break;
    case MB_YESNO: boutons = {{IDYES, QMessageBox::Yes}, {IDNO, QMessageBox::No}}; break;
    default: boutons = {{IDOK, QMessageBox::Ok}}; break;
    }
    for (const Bouton& b : boutons) {
        QAbstractButton* bouton = boite.addButton(b.Standard);
        // Names are stored at identifier minus one: IDYES, 6, reads slot 5. Only the text changes,
        // so the button is still recognised as its standard one below.
        if (!ANoms.at(size_t(b.Id - 1)).isEmpty()) bouton->setText(ANoms.at(size_t(b.Id - 1)));
    }
    boite.exec();
    const QMessageBox::StandardButton choisi = boite.standardButton(boite.clickedButton());
    for (const Bouton& b : boutons)
        if (b.Standard == choisi) return b.Id;
    // Reached when the answer matches no listed button. A box with only OK then counts as
    // accepted, the others as cancelled.
    return (AFlags & 0xF) == MB_OK ? IDOK : IDCANCEL;
}

// On the GUI thread; a worker waits for the answer.
int32_t Afficher(const QString& ACaption, const QString& ATexte, uint32_t AFlags, const TypeNomsBoutons& ANoms)
{
    const auto afficher = [&] {
        return GAfficheur ? GAfficheur(ACaption, ATexte, AFlags | MB_TASKMODAL, ANoms)
                          : BoitePlateforme(ACaption, ATexte, AFlags | MB_TASKMODAL, ANoms);
    };
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no GUI thread to hand the box to. On the GUI thread itself a
    // blocking queued call would wait for itself forever, hence the direct call.
    if (!app || QThread::currentThread() == app->thread()) return afficher();
    int32_t r = IDCANCEL;
    // The call blocks until the box is answered, which keeps r and the arguments taken by
    // reference alive. It needs the GUI thread to process events, so that thread must not be
    // frozen.
    QMetaObject::invokeMethod(app, [&] { r = afficher(); }, Qt::BlockingQueuedConnection);
    return r;
}

// The GUI thread and the platform's own threads (the display server's reader, the bus) keep
// running: without them no box could show.
std::vector<int64_t> ThreadsGardes()
{
    std::vector<int64_t> gardes;
    // Remembered when the GUI thread passes here, so that a worker failing later knows whom to
    // spare. Until then the process id serves, which on Linux is the id of the main thread.
    static std::atomic<int64_t> principal{0};
    if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        principal = CurrentThreadId();
    if (principal) gardes.push_back(principal);
    else gardes.push_back(int64_t(getpid()));
    for (const int64_t t : ProcessThreads(false)) {
        const std::string nom = ThreadNameOf(t);
        // The first two tests match a prefix, whatever follows it; the other names must match in
        // full.
        if (nom.rfind("QXcb", 0) == 0 || nom.rfind("QDBus", 0) == 0 || nom == "gmain" || nom == "gdbus" ||
            nom == "dconf worker")
            gardes.push_back(t);
    }
    return gardes;
}

// Ties the freeze to a scope: the threads it froze are thawed on every way out, exceptions
// included. An empty list thaws nothing.
struct TSuspension
{
    TSuspension() : Threads(SuspendreAutresThreads()) {}
    ~TSuspension() { ReprendreThreads(Threads); }
    std::vector<int64_t> Threads;
};

bool EstThreadPrincipal()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application the main thread is the one whose kernel id equals the process id.
    return app ? QThread::currentThread() == app->thread() : CurrentThreadId() == int64_t(getpid());
}

void GestionnaireAssertionPointArret(const QString& AMessage, const char* AFichier, int32_t ALigne, quintptr AAdresse)
{
    const TypeOptionsLibAssertions& o = GOptionsLibrairies.assertions;
    const TypeOptionAssert option = EstThreadPrincipal() ? o.OptionAssertThreadPrincipal : o.OptionAssertAutreThread;
    switch (option) {
    case TypeOptionAssert::cAssertStd: {
        TGestionnaireAssertion precedent;
        {
            // The handler is copied under the lock and called after its release: it may throw or
            // fail an assertion in turn, and this mutex is not recursive.
            QMutexLocker verrou(&GVerrou);
            precedent = GPrecedent ? GPrecedent : &EchecAssertionStandard;
        }
        precedent(AMessage, AFichier, ALigne, AAdresse);
        return;
    }
    case TypeOptionAssert::cAssertAsmInt3:
        // Unhandled, SIGTRAP ends the process, so it is raised only with a debugger attached;
        // otherwise the failure is passed over.
        if (Debogueur()) raise(SIGTRAP);
        return;
    case TypeOptionAssert::cAssertDialogue:
        break;
    }
    {
        // The lock ends before the box opens, since the answer that silences takes it again
        // further down.
        QMutexLocker verrou(&GVerrou);
        if (GIgnorees.contains(AAdresse)) return;
    }
    const QString fichier = QString::fromUtf8(AFichier);
    const QString ligne = QString::number(ALigne);
    if (Debogueur())
        qDebug("%s", qUtf8Printable(QStringLiteral("Assertion non valide ") + fichier + u'(' + ligne + QStringLiteral(") :") + AMessage));
    const QString entete = QFileInfo(fichier).fileName() + QStringLiteral(" (ligne ") + ligne + u')';
    QString message = AMessage;
    QString titre;
    // A message of blanks counts as none: the text then says so and the title carries the file and
    // line instead.
    if (message.trimmed().isEmpty()) {
        message = LoadResString(SAssertionSansMessage);
        titre = LoadResString(SAssertionNonValide) + entete;
    } else if (message == LoadResString(SEchecAssertion)) {
        // The generic failure text already works as a title; the prefix would only say the same
        // thing twice.
        titre = message;
    } else {
        titre = LoadResString(SAssertionNonValide) + message;
    }
    const QString texte = entete + QStringLiteral("\r\n\r\n") + message;
    const QString confirmation = LoadResString(SConfirmationDesactivation) + fichier + QStringLiteral("\r\n") +
                                 QStringLiteral("Ligne : ") + ligne;
    switch (AfficherPointArret(titre, texte, confirmation)) {
    case 2: {
        QMutexLocker verrou(&GVerrou);
        GIgnorees.insert(AAdresse);
        break;
    }
    case 1:
        // The box has closed and its freeze has ended by now. raise signals the calling thread, so
        // the debugger stops on the one that failed.
        if (Debogueur()) raise(SIGTRAP);
        break;
    default:
        break;
    }
}

} // namespace

std::vector<int64_t> ThreadsDuProcessus(bool AAvecThreadCourant)
{
    return ProcessThreads(AAvecThreadCourant);
}

std::vector<int64_t> SuspendreAutresThreads()
{
    // The empty result also makes the matching ReprendreThreads do nothing, so an inner box cannot
    // thaw what the outer one froze.
    if (GImbrication.load() >= 1) return {};
    return FreezeOtherThreads(ThreadsGardes());
}

void ReprendreThreads(const std::vector<int64_t>& AThreads)
{
    ThawThreads(AThreads);
}

int32_t MessageBoxBoutons(const QString& ACaption, const QString& ATexte, uint32_t AFlags, const TypeNomsBoutons& ANoms)
{
    // Lives until the answer is known; inside a breakpoint box it holds an empty list.
    const TSuspension suspension;
    return Afficher(ACaption, ATexte, AFlags, ANoms);
}

int32_t MessageBoxSuspendue(const QString& ACaption, const QString& ATexte, uint32_t AFlags)
{
    return MessageBoxBoutons(ACaption, ATexte, AFlags, TypeNomsBoutons{});
}

uint8_t AfficherPointArret(const QString& ACaption, const QString& ATexte, const QString& AConfirmation)
{
    // The freeze must come before the count goes up, or SuspendreAutresThreads would return at
    // once with nothing. On the way out the order is reversed: the count drops first, then the
    // threads thaw.
    const TSuspension suspension;
    struct TNiveau
    {
        TNiveau() { ++GImbrication; }
        ~TNiveau() { --GImbrication; }
    } niveau;
    TypeNomsBoutons noms;
    noms[size_t(IDYES - 1)] = LoadResString(SArreterInt3);
    noms[size_t(IDNO - 1)] = LoadResString(SContinuer);
    noms[size_t(IDCANCEL - 1)] = LoadResString(STjsIgnorer);
    // An impossible stop or a refused confirmation brings the first box back. The suspension is
    // outside the loop, so the threads stay frozen between boxes.
    for (;;) {
        switch (MessageBoxBoutons(ACaption, ATexte, MB_YESNOCANCEL | MB_ICONSTOP, noms)) {
        case IDYES:
            // Only reports the choice; the caller raises the signal. Without a debugger, the
            // message gives the process id to attach to and the box returns.
            if (Debogueur()) return 1;
            MessageBoxSuspendue(LoadResString(SOperationImpossible),
                                LoadResString(SAucunDebugger) + QFileInfo(HostInfo::ExecutablePath()).fileName() +
                                    QStringLiteral(" (") + QString::number(getpid()) + u')',
                                MB_OK | MB_ICONSTOP);
            continue;
        case IDCANCEL:
            if (MessageBoxSuspendue(LoadResString(SConfirmation),
                                    AConfirmation + QStringLiteral("\r\n\r\n") + LoadResString(SRevenirEcranPrecedent),
                                    MB_YESNO | MB_ICONQUESTION) == IDYES)
                return 2;
            continue;
        // Takes the continue button and every other identifier, so an unexpected answer lets the
        // program go on.
        default:
            return 0;
        }
    }
}

void InstallerGestionnaireAssertion()
{
    QMutexLocker verrou(&GVerrou);
    GIgnorees.clear();
    // Calling again only forgets the silenced assertions. Going further would save this handler as
    // its own predecessor, and the standard option would then call itself without end.
    if (GInstalle) return;
    GPrecedent = DefinirGestionnaireAssertion(&GestionnaireAssertionPointArret);
    GInstalle = true;
}

void DesinstallerGestionnaireAssertion()
{
    QMutexLocker verrou(&GVerrou);
    GIgnorees.clear();
    if (!GInstalle) return;
    // Restores the predecessor only while this handler is the current one; a handler set over it
    // since is left in place.
    if (GestionnaireAssertion() == &GestionnaireAssertionPointArret) DefinirGestionnaireAssertion(GPrecedent);
    GInstalle = false;
    GPrecedent = nullptr;
}

void InscrireDialoguePointArret()
{
    // Only registers the pair of functions; neither runs here.
    DefinirGestionAssertionsInteractive({&InstallerGestionnaireAssertion, &DesinstallerGestionnaireAssertion});
}

void DefinirAfficheurBoitePointArret(TAfficheurBoitePointArret AAfficheur)
{
    GAfficheur = std::move(AAfficheur);
}

void DefinirDetectionDebogueur(std::function<bool()> ADetection)
{
    GDetection = std::move(ADetection);
}
