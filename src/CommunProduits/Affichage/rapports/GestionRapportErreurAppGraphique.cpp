/*
 * Sorts each exception by its class and, for those that open a box, lends the exception to the
 * box's button for as long as the box is up. TraiterException stores the exception's address and
 * the time, then runs the box; the click comes back through EnvoyerAvecComplement, which passes
 * both to SignalerException and leaves the outcome in two flags. TraiterException reads those
 * flags once the box is destroyed. The two progress methods are static and share nothing with this
 * path.
 */
#include "CommunProduits/Affichage/rapports/GestionRapportErreurAppGraphique.h"

#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/orthographe/FicheMemo.h"
#include "core/ResourceString.h"
#include "serialisation/ExceptionSerialisable.h"

#include <QCoreApplication>
#include <QPointer>

// Title of both the plain message and the report box.
VW_RESOURCESTRING(SRapportUneErreurEstSurvenue, "Une erreur est survenue");
VW_RESOURCESTRING(SRapportEnvoiTitre, "Envoi du rapport d'erreur");
VW_RESOURCESTRING(SRapportComplement, "Complément d'informations");
VW_RESOURCESTRING(SRapportCirconstances,
                  "Merci de saisir ici les circonstances d'utilisation ayant générées l'erreur (fonctionnalité utilisée, "
                  "commande activée ...)");
VW_RESOURCESTRING(SRapportNonEnvoye,
                  "Le rapport d'erreur n'a pas pu être envoyé. Vérifiez la connexion à Internet et réessayez si l'erreur "
                  "se reproduit.");

TGestionRapportErreurAppGraphique::TGestionRapportErreurAppGraphique(IInformationApplication* AInformationApplication,
                                                                     ISessionsClientsHttp* ASessionsHttp,
                                                                     TClassesException AClassesIgnorees,
                                                                     TClassesException AClassesMessage)
    : inherited(AInformationApplication, ASessionsHttp, std::move(AClassesIgnorees), std::move(AClassesMessage))
{
}

void TGestionRapportErreurAppGraphique::TraiterException(QObject*, const std::exception& AException)
{
    // 2 stays silent and 1 shows a plain message; any other value goes on to the box.
    const int32_t genre = ClasserException(AException);
    if (genre == 2) return;
    const QString message = TexteException(AException);
    if (genre == 1) {
        // An empty text shows nothing at all, rather than a box with only a title.
        if (!message.isEmpty()) MessageInformation(message, LoadResString(SRapportUneErreurEstSurvenue));
        return;
    }
    // Set before the box opens, because the click reads the date and the exception while Afficher
    // is still running.
    FDateException = MaintenantLocal();
    FExceptionCourante = &AException;
    // Reset for each exception: a failure left from an earlier box would otherwise be told after a
    // box that was merely closed.
    FEnvoiTente = false;
    FEnvoiReussi = false;
    // Becomes null by itself if the box is destroyed elsewhere while it shows, so the deletes
    // below cannot free it twice.
    QPointer<TVWInformationNCheckBox> boite;
    try {
        boite = CreerFiche<TVWInformationNCheckBox>(QCoreApplication::instance(), TVWBDBoutons{TVWBDBouton::VWBRappErr});
        // The lambda captures nothing; this object travels beside it as the untyped first
        // argument.
        boite->SetActionBouton(TVWBDBouton::VWBRappErr,
                               TNotifyEvent([](void* AGestion, QObject* ASender) {
                                   static_cast<TGestionRapportErreurAppGraphique*>(AGestion)->EnvoyerAvecComplement(ASender);
                               }, this));
        boite->SetTitreMessage(LoadResString(SRapportUneErreurEstSurvenue));
        boite->SetTexteMessage(message);
        boite->CalculerTaille(true);
        boite->Afficher(true);
    } catch (...) {
        // The box and the stored state are cleared before the exception goes on, so no address
        // outlives this call.
        if (boite) {
            boite->hide();
            delete boite.data();
        }
        FExceptionCourante = nullptr;
        FDateException = 0;
        throw;
    }
    if (boite) {
        boite->hide();
        delete boite.data();
    }
    // The exception belongs to the caller and may end with this call, so its address must not be
    // kept.
    FExceptionCourante = nullptr;
    FDateException = 0;
    // the administrator who asked for the sending must know it did not leave
    if (FEnvoiTente && !FEnvoiReussi) MessageInformation(LoadResString(SRapportNonEnvoye), LoadResString(SRapportEnvoiTitre));
}

void TGestionRapportErreurAppGraphique::EnvoyerAvecComplement(QObject*)
{
    QString complement;
    // a cancelled entry still sends, with an empty complement
    (void)SaisirMemo(LoadResString(SRapportEnvoiTitre), LoadResString(SRapportComplement), 0, 0, 0, complement, true,
                     LoadResString(SRapportCirconstances), true);
    // Kept apart from the result: a box closed without a click leaves it false, and no failure is
    // told.
    FEnvoiTente = true;
    // Without a current exception nothing is dereferenced, and the sending counts as failed.
    FEnvoiReussi = FExceptionCourante && SignalerException(*FExceptionCourante, FDateException, complement);
}

bool TGestionRapportErreurAppGraphique::SignalerException(const std::exception& AException, TDateTime ADate,
                                                          const QString& AInfos)
{
    return EnvoyerRapport(NomClasseException(AException), TexteException(AException), 0, ADate, 1, AInfos,
                          EmplacementException(AException));
}

RefPtr<IProgression> TGestionRapportErreurAppGraphique::DebuterProgression(const QString& ACaption,
                                                                          TVWPatienceOptions AOptions, bool AAfficher)
{
    RefPtr<IProgression> p = CreerProgression(AOptions, ACaption);
    // CreerProgression may yield null, which is then returned as it is; TerminerProgression
    // accepts it.
    if (AAfficher && p) p->Afficher();
    return p;
}

void TGestionRapportErreurAppGraphique::TerminerProgression(RefPtr<IProgression>& AProgression)
{
    // Hidden before the release, since another holder of the reference could keep the object
    // alive.
    if (AProgression) AProgression->Masquer();
    AProgression = nullptr;
}
