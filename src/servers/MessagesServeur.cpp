/*
 * Queues the messages a server pushes and shows them as timed boxes when its entity is refreshed.
 * An arrival is stamped, queued and followed by a deferred refresh, which leads to Actualiser and
 * then to a loop that empties the queue through Retirer. The queue and the display find each other
 * through the entity's registered objects. Expired messages are dropped both on arrival and on
 * removal.
 */
#include "servers/MessagesServeur.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "core/Format.h"
#include "core/execution/TraceSimple.h"
#include "servers/GestionServeurAdministreSignale.h"

TGestionASMessages::TGestionASMessages(TEntiteAdministrable* AEntite) : inherited(false), FEntite(AEntite)
{
    FEntite->EnregistrerObjet(StaticClass(), this, false, false, true);
}

void TGestionASMessages::SurAjoutMessage(const QString& AMessage, const QString& ATitre, bool AFormatHTML)
{
    Purger();
    // Makes room for the newcomer: with 100 messages queued, 100 - 100 + 1 = 1 is removed, and the
    // append brings the count back to 100.
    if (FMessages.size() >= NombreMaxMessages) FMessages.remove(0, FMessages.size() - NombreMaxMessages + 1);
    FMessages.append({AMessage, ATitre, TickServeursAdministres(), AFormatHTML});
    // one pending refresh shows every queued message: a flood queues no more than one
    IGestionTraitementDiffere* traitements = FEntite->GetGestionTraitementDiffere();
    // The entity's address is part of the identifier, so a refresh pending for one server does not
    // suppress another's.
    const QString identifiant = QStringLiteral("AffichageMessagesServeur-%1").arg(quintptr(FEntite), 0, 16);
    if (!traitements || traitements->Contient(identifiant)) return;
    const RefPtr<TTraitementDiffereForcerActualisation> t(NewObject<TTraitementDiffereForcerActualisation>(FEntite, false, 0, 0));
    t->DefinirIdentifiant(identifiant);
    traitements->Ajouter(t.Get(), true);
}

bool TGestionASMessages::Retirer(TypeMessagesServeur& AMessage)
{
    Purger();
    if (FMessages.isEmpty()) return false;
    AMessage = FMessages.takeFirst();
    return true;
}

void TGestionASMessages::Purger()
{
    const uint64_t maintenant = TickServeursAdministres();
    int32_t n = 0;
    // Messages are in order of arrival, so the scan stops at the first one still young enough. The
    // test on the date comes first because the unsigned subtraction would wrap to a huge age if
    // the tick went back. Division drops the fraction: 20999 ms counts as 20 and stays, 21000 ms
    // counts as 21 and goes.
    while (n < FMessages.size() && maintenant >= FMessages[n].Date &&
           int64_t((maintenant - FMessages[n].Date) / 1000) >= AgeMaxSecondes)
        ++n;
    if (n == 0) return;
    FMessages.remove(0, n);
    TTraceSimple::Tracer(QString::fromLatin1(NomTraceMessagesServeur),
                         Format(QStringLiteral("suppression de %d vieux messages (reste %d)"), {n, int32_t(FMessages.size())}), 1);
}

TGestionASMessagesServeur::TGestionASMessagesServeur(TGestionServeurAdministre* AEntite) : inherited(AEntite)
{
    // With another kind of entity, or without an interlocutor, the invoker stays null and this
    // object is a plain queue that receives no notifications.
    if (auto* s = dynamic_cast<TGestionServeurAdministreSignale*>(AEntite); s && s->Interlocuteur)
        FInvocateur = s->Interlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotificationMessagesServeur>();
    if (FInvocateur) FInvocateur->Abonner(this, false);
}

TGestionASMessagesServeur::~TGestionASMessagesServeur()
{
    Desabonner();
}

void TGestionASMessagesServeur::Desabonner()
{
    if (FInvocateur) FInvocateur->Desabonner(this);
    // Clearing the reference lets the destructor call this again after an explicit call without
    // unsubscribing twice.
    FInvocateur = nullptr;
}

TAfficheurMessagesServeurAS::TAfficheurMessagesServeurAS(TEntiteAdministrable* AEntite) : inherited(false), FEntite(AEntite)
{
    FEntite->EnregistrerObjet(StaticClass(), this, true, false, true);
}

void TAfficheurMessagesServeurAS::Actualiser()
{
    // Leaving here keeps the messages queued for a later refresh, while they go on ageing.
    if (!FEntite->EstAffichee()) return;
    if (auto* s = dynamic_cast<TGestionServeurAdministre*>(FEntite); s && s->Attente && s->Attente->EnAttente()) return;
    AfficherMessages();
}

void TAfficheurMessagesServeurAS::AfficherMessages()
{
    // A box may run its own event loop and come back here. The inner call leaves at once, and the
    // outer loop picks up whatever arrived meanwhile.
    if (FEnCours) return;
    TGestionASMessages* file = FEntite->GetObjet<TGestionASMessages>();
    if (!file) return;
    FEnCours = true;
    // Resets the flag on any exit, including an exception from a box; a flag left set would block
    // later displays.
    struct TFin
    {
        bool& Drapeau;
        ~TFin() { Drapeau = false; }
    } fin{FEnCours};
    TypeMessagesServeur m;
    while (file->Retirer(m)) {
        const RefPtr<IFenetrePrincipaleConsole> fenetre = GetFenetrePrincipaleConsole();
        // Checked for each message, as the window may be minimised between two boxes. The message
        // is already out of the queue, so skipping it discards it.
        if (fenetre && fenetre->EstMinimisee()) continue;
        // a text marked as HTML goes through the HTML engine, any other is shown as plain text
        MessageSimpleAvecDelai(m.Message, m.Titre, 10000, GenreMessageInformationTitree, TMsgDlgButtons{TMsgDlgBtn::mbCancel},
                               true, 0, m.FormatHTML ? OptionMessageHtml : 0);
    }
}
