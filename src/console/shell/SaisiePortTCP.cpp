/*
 * Runs the in-place entry of a TCP port and shows the message of its check. The plain and the list
 * entries both lead to the filtered one, which edits either a text or a whole number. A text then
 * goes through the reading of numbers and service names, a number through the numeric check. Both
 * paths can show a message and still accept the port, so the result, not the message, tells
 * whether to keep it.
 */
#include "console/shell/SaisiePortTCP.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "network/AdressesIp.h"

namespace {

// The list's state while it enters a new row cell after cell.
constexpr uint8_t EtatListeSaisieSequence = 4;
constexpr int32_t LongueurMaxTextePort = 30;

void AfficherMessagePort(const QString& AMessage, bool ALiberer)
{
    MessageSimple(true, AMessage, QString(), GenreMessageInformation, {TMsgDlgBtn::mbCancel}, nullptr, false, ALiberer, 0,
                  0);
}

// Drops blanks inside the text as well as around it: "2 1 2 0 0" becomes "21200". A text of blanks
// alone becomes empty and goes to the check as such.
QString SansBlancs(const QString& ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte)
        if (!c.isSpace()) r += c;
    return r;
}

} // namespace

bool LirePortTcpSaisi(const QString& ATexte, bool AReservesSansAvertissement, const std::vector<uint16_t>& APortsInterdits,
                      uint16_t& APort, QString& AMessage)
{
    return VerifierPortTcp(SansBlancs(ATexte), AReservesSansAvertissement, APortsInterdits, APort, AMessage);
}

bool VerifierPortSaisi(uint16_t APort, bool AReservesSansAvertissement, bool ALiberer,
                       const std::vector<uint16_t>& APortsInterdits)
{
    QString message;
    const bool accepte = VerifierNumeroPortTcp(APort, AReservesSansAvertissement, APortsInterdits, message);
    // The message and the verdict are independent: 443 can give a warning and True, a forbidden
    // port a message and False.
    if (!message.isEmpty()) AfficherMessagePort(message, ALiberer);
    return accepte;
}

bool SaisirPortTCPAvecFiltre(uint16_t& APort, QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AEtatFin,
                             bool AAvecNomsServices, bool AReservesSansAvertissement, bool ALiberer,
                             TypeFonctionToucheValidation AFiltreFin, bool AValeurObligatoire,
                             const std::vector<uint16_t>& APortsInterdits)
{
    // Set before the first return, so a caller never reads a stale end key when no editor opens.
    AEtatFin = TypeToucheDeValidation::tvAucune;
    // True means that an edit was under way and has been ended; the user has to ask for the port
    // again.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    const TypeFonctionToucheValidation filtre = AFiltreFin ? AFiltreFin : &ValiderParEntreeOuTab;
    if (AAvecNomsServices) {
        QString texte = PortTcpEnChaine(APort);
        if (!SaisirChaine(AControle, ARect, LongueurMaxTextePort, true, AValeurObligatoire, filtre, AEtatFin, texte))
            return false;
        QString message;
        // APort is written here even on a refusal. An abandoned edit returned earlier, so it
        // leaves APort alone.
        const bool accepte = LirePortTcpSaisi(texte, AReservesSansAvertissement, APortsInterdits, APort, message);
        if (!message.isEmpty()) AfficherMessagePort(message, ALiberer);
        return accepte;
    }
    int32_t valeur = APort;
    // Port 0 stands for "no port", so the number editor opens empty instead of showing 0.
    bool vide = APort == 0;
    if (!SaisirEntier(AControle, ARect, false, 1, 65535, true, AValeurObligatoire, filtre, AEtatFin, valeur, vide,
                      !AValeurObligatoire, QString(), QString(), false))
        return false;
    // The bounds 1 to 65535 given to the editor make this narrowing exact. As in text mode, APort
    // is assigned before the check, so a refused port is already in it.
    APort = vide ? 0 : uint16_t(valeur);
    // An optional number left empty is accepted as 0 without any check or message. Text mode has
    // no such exit: there an empty text is checked and refused.
    if (APort == 0 && !AValeurObligatoire) return true;
    return VerifierPortSaisi(APort, AReservesSansAvertissement, ALiberer, APortsInterdits);
}

bool SaisirPortTCP(uint16_t& APort, QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AEtatFin,
                   bool AAvecNomsServices, bool AReservesSansAvertissement, bool ALiberer, bool AValeurObligatoire,
                   const std::vector<uint16_t>& APortsInterdits)
{
    return SaisirPortTCPAvecFiltre(APort, AControle, ARect, AEtatFin, AAvecNomsServices, AReservesSansAvertissement,
                                   ALiberer, nullptr, AValeurObligatoire, APortsInterdits);
}

bool SaisirPortTCPDansListe(uint16_t& APort, TVelloriaListe* AListe, int32_t ACol, int32_t ARow,
                            TypeToucheDeValidation& AEtatFin, bool AAvecNomsServices, bool AReservesSansAvertissement,
                            bool ALiberer, bool AValeurObligatoire, const std::vector<uint16_t>& APortsInterdits)
{
    AEtatFin = TypeToucheDeValidation::tvAucune;
    if (!AListe) return false;
    // The filter is chosen from the list's state at the time of the call, so it must be read
    // before the editor opens. An ordinary cell edit gets the same filter as an entry outside a
    // list.
    const TypeFonctionToucheValidation filtre =
        AListe->EtatSaisie() == EtatListeSaisieSequence ? &ValiderEnCreation : &ValiderParEntreeOuTab;
    return SaisirPortTCPAvecFiltre(APort, AListe, AListe->CellRect(ACol, ARow), AEtatFin, AAvecNomsServices,
                                   AReservesSansAvertissement, ALiberer, filtre, AValeurObligatoire, APortsInterdits);
}
