#pragma once
// Short messages a server pushes to the console: a queue per entity, dropped after 20 s, shown
// one by one as timed boxes while the entity is shown.
#include "core/TypeInfo.h"
#include "core/TempsUtc.h"
#include "serialisation/invocation/DeclarationService.h"
#include "servers/EntiteAdministrable.h"

struct TypeMessagesServeur
{
    QString Message;
    QString Titre;
    uint64_t Date = 0;   // tick of arrival
    bool FormatHTML = false;
};

#define VW_SERVICE_INotificationMessagesServeur(METHODE) \
    METHODE(void, SurAjoutMessage, (const QString&, AMessage), (const QString&, ATitre), (bool, AFormatHTML))
VW_SERVICE_INVOCABLE(INotificationMessagesServeur, "{757DC463-0148-4955-9BF3-E6E829CC350D}",
                     VW_SERVICE_INotificationMessagesServeur)

class TGestionASMessages : public TAvecInterfaces<TObjetInterfacable, INotificationMessagesServeur>
{
    VW_CLASS(TGestionASMessages, TObjetInterfacable)
public:
    // Registers itself in the entity's objects, which own it.
    explicit TGestionASMessages(TEntiteAdministrable* AEntite);

    void SurAjoutMessage(const QString& AMessage, const QString& ATitre, bool AFormatHTML) override;
    bool Retirer(TypeMessagesServeur& AMessage);
    void Purger();
    int32_t Nombre() const { return int32_t(FMessages.size()); }

    // Seconds of waiting after which a message is dropped unseen.
    static constexpr int64_t AgeMaxSecondes = 21;
    // A server that floods the console loses its oldest messages first.
    static constexpr int32_t NombreMaxMessages = 100;

protected:
    QList<TypeMessagesServeur> FMessages;
    TEntiteAdministrable* FEntite;
};

// Follows the server's message notifications while it lives.
class TGestionASMessagesServeur : public TGestionASMessages
{
    VW_CLASS(TGestionASMessagesServeur, TGestionASMessages)
public:
    explicit TGestionASMessagesServeur(TGestionServeurAdministre* AEntite);
    ~TGestionASMessagesServeur() override;
    // Leaves the server's notifications (before the entity frees its objects).
    void Desabonner();

private:
    RefPtr<IInvocateurMultiple<INotificationMessagesServeur>> FInvocateur;
};

class TAfficheurMessagesServeurAS : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TAfficheurMessagesServeurAS, TObjetInterfacable)
public:
    // Registers itself in the entity's objects and on its plain refresh list.
    explicit TAfficheurMessagesServeurAS(TEntiteAdministrable* AEntite);
    void Actualiser() override;
    void AfficherMessages();

private:
    bool FEnCours = false;
    TEntiteAdministrable* FEntite;
};

// The trace that takes what the queue drops.
inline constexpr char NomTraceMessagesServeur[] = "MessagesServeur";
