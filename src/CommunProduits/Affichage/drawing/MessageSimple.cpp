/*
 * Routes simple messages to whichever handler is on top of a stack. The free functions end in
 * MessageSimple or MessageSimpleAvecDelai, which fetch the stack from the extensions dictionary
 * and pass the call on; the stack forwards it to its last handler. When there is no stack or it is
 * empty, SansAffichage writes the message to the trace and returns an answer worked out from the
 * buttons, so callers get a result without anyone being asked.
 */
#include "CommunProduits/Affichage/drawing/MessageSimple.h"

#include "core/DictionnaireExtensions.h"
#include "core/execution/TraceSimple.h"

#include <QCoreApplication>
#include <QThread>

const char* const NomTraceMessagesSimples = "MessagesSimples";

namespace {

bool EstThreadPrincipal()
{
    // Without an application object the answer is false, so messages sent before it exists are
    // traced and not shown.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

int32_t SansAffichage(const QString& AMessage, const QString& ATitre, TMsgDlgButtons ABoutons,
                      const QString& ARaison = QString())
{
    const int32_t reponse = ReponseSansAffichage(ABoutons);
    // An explicit reason wins. Otherwise the calling thread tells apart the two causes of a
    // missing stack: no service registered, or a call from another thread.
    const QString raison = !ARaison.isEmpty()     ? ARaison
                           : EstThreadPrincipal() ? QStringLiteral("aucun service de messages")
                                                  : QStringLiteral("hors du thread principal");
    TTraceSimple::Tracer(QString::fromLatin1(NomTraceMessagesSimples),
                         QStringLiteral("Message non affiché (%1) : %2 - %3 ; réponse %4")
                             .arg(raison, ATitre, AMessage)
                             .arg(reponse),
                         1);
    return reponse;
}

const QString PileVide = QStringLiteral("aucun gestionnaire de messages empilé");

} // namespace

TPileGestionMessageSimple::TPileGestionMessageSimple(IGestionMessageSimple* APremier) : inherited(true)
{
    // A null first handler leaves the stack empty, a state the display methods accept.
    if (APremier)
        Empiler(APremier);
}

int32_t TPileGestionMessageSimple::AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre,
                                                   uint8_t AGenre, TMsgDlgButtons ABoutons, QWidget* AControle,
                                                   bool ALargeurAuto, bool ALiberer, uint8_t AEmpilable,
                                                   uint8_t AOptions)
{
    // Nobody to ask: a question is refused rather than accepted unseen.
    if (FPile.isEmpty())
        return SansAffichage(AMessage, ATitre, ABoutons, PileVide);
    // Held while it runs: the handler may pop itself.
    const RefPtr<IGestionMessageSimple> sommet = FPile.last();
    return sommet->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, ALargeurAuto, ALiberer,
                                   AEmpilable, AOptions);
}

int32_t TPileGestionMessageSimple::AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre,
                                                            int32_t ADelai, uint8_t AGenre, TMsgDlgButtons ABoutons,
                                                            bool ALiberer, uint8_t AEmpilable, uint8_t AOptions)
{
    if (FPile.isEmpty())
        return SansAffichage(AMessage, ATitre, ABoutons, PileVide);
    // The same precaution as in AfficherMessage: this reference keeps the handler alive if it
    // leaves the stack during the call.
    const RefPtr<IGestionMessageSimple> sommet = FPile.last();
    return sommet->AfficherMessageAvecDelai(AMessage, ATitre, ADelai, AGenre, ABoutons, ALiberer, AEmpilable, AOptions);
}

void TPileGestionMessageSimple::Empiler(IGestionMessageSimple* AGestion)
{
    // The stack holds a reference until the handler is popped. A null must not be pushed, since
    // the display methods call the top entry without testing it.
    FPile.append(RefPtr<IGestionMessageSimple>(AGestion));
}

void TPileGestionMessageSimple::Depiler()
{
    // Popping an empty stack does nothing. The top entry goes whoever pushed it, so pushes and
    // pops must be nested.
    if (!FPile.isEmpty())
        FPile.removeLast();
}

RefPtr<IPileGestionMessageSimple> GetGestionMessageSimple()
{
    RefPtr<IPileGestionMessageSimple> pile;
    // Off the main thread the dictionary is not consulted and the result is null, so callers must
    // test it.
    if (EstThreadPrincipal())
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(pile);
    return pile;
}

int32_t ReponseSansAffichage(TMsgDlgButtons ABoutons)
{
    int32_t nombre = 0;
    // Counts the buttons by trying each value up to mbClose; a button declared after that one
    // would not be counted.
    for (int32_t o = 0; o <= int32_t(TMsgDlgBtn::mbClose); ++o)
        if (ABoutons.Contient(static_cast<TMsgDlgBtn>(o)))
            ++nombre;
    // With one button or none there is nothing to choose, so the message counts as acknowledged,
    // even if its only button is Cancel.
    if (nombre <= 1)
        return mrYes;
    // With a real choice the most cautious button offered is taken, Cancel before No. Yes and No
    // give mrNo; two buttons that include neither Cancel nor No give mrNone.
    if (ABoutons.Contient(TMsgDlgBtn::mbCancel))
        return mrCancel;
    if (ABoutons.Contient(TMsgDlgBtn::mbNo))
        return mrNo;
    return mrNone;
}

int32_t MessageSimple(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                      TMsgDlgButtons ABoutons, QWidget* AControle, bool ALargeurAuto, bool ALiberer,
                      uint8_t AEmpilable, uint8_t AOptions)
{
    const RefPtr<IPileGestionMessageSimple> pile = GetGestionMessageSimple();
    if (!pile)
        return SansAffichage(AMessage, ATitre, ABoutons);
    return pile->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, ALargeurAuto, ALiberer,
                                 AEmpilable, AOptions);
}

int32_t MessageConfirmation(const QString& AMessage, const QString& ATitre, uint8_t AOptions)
{
    // When nothing can be shown, these two buttons yield mrNo, so an unseen confirmation is not
    // taken as consent.
    return MessageSimple(true, AMessage, ATitre, GenreMessageConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                         nullptr, false, true, 0, AOptions);
}

int32_t MessageInformation(const QString& AMessage, const QString& ATitre, uint8_t AOptions)
{
    // The single Cancel button means that an undisplayed information message returns mrYes.
    return MessageSimple(true, AMessage, ATitre, GenreMessageInformation, {TMsgDlgBtn::mbCancel}, nullptr, false,
                         true, 0, AOptions);
}

int32_t MessageInformationSansTitre(const QString& AMessage, uint8_t AOptions)
{
    // The empty title goes through the titled variant, so the message keeps that kind and not
    // GenreMessageInformation.
    return MessageInformationAvecTitre(AMessage, QString(), AOptions);
}

int32_t MessageInformationAvecTitre(const QString& AMessage, const QString& ATitre, uint8_t AOptions)
{
    return MessageSimple(true, AMessage, ATitre, GenreMessageInformationTitree, {TMsgDlgBtn::mbCancel}, nullptr,
                         false, true, 0, AOptions);
}

int32_t MessageSimpleAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                               TMsgDlgButtons ABoutons, bool ALiberer, uint8_t AEmpilable, uint8_t AOptions)
{
    const RefPtr<IPileGestionMessageSimple> pile = GetGestionMessageSimple();
    // Without a stack the answer comes back at once; the delay is not waited for.
    if (!pile)
        return SansAffichage(AMessage, ATitre, ABoutons);
    return pile->AfficherMessageAvecDelai(AMessage, ATitre, ADelai, AGenre, ABoutons, ALiberer, AEmpilable, AOptions);
}
