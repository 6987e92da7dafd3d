#include "network/SequenceurCommunication.h"
#include "core/ErreursWindows.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/containers/ReserveBlocs.h"
#include "network/ConstantesReseau.h"
#include "platform/WindowsErrors.h"
#include <QtEndian>
#include <cstring>
#include <algorithm>
#include <climits>
#include <exception>

VW_RESOURCESTRING(SCanauxPlusieursThreads, "Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads.");
VW_RESOURCESTRING(SCommunicationImpossible, "Communication impossible (0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SErreurConnexionCanal, "Erreur de connexion (0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SNombreOctetsRecusIncorrect, "Le nombre d'octets reçus n'est pas correct.");
VW_RESOURCESTRING(SEnteteMessageIncorrecte, "En-tête de message incorrect.");
VW_RESOURCESTRING(SErreurLectureCanal, "Erreur de lecture (ReadFile, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SAccesCanalFerme, "Impossible d'accéder à un canal de communication fermé.");
VW_RESOURCESTRING(SErreurEcritureCanal, "Erreur d'écriture (WriteFile, 0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SErreurDeconnexionCanal, "Erreur de déconnexion (0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SFinCommunicationIncorrecte, "La communication ne s'est pas terminée correctement (0x%0:.8x) : %1:s");
VW_RESOURCESTRING(SSignalementInattendu, "Signalement inattendu de fin d'opération overlapped");
VW_RESOURCESTRING(STropDOctetsEnAttente, "Le correspondant ne lit pas ses réponses : plus de %d octets attendent d'être écrits, le canal est fermé.");
VW_RESOURCESTRING(SMessageTropLong, "Le message est trop long pour être envoyé (%d octets au plus).");

namespace {

QString TexteErreurCode(const TResourceString& AFormat, uint32_t ACode)
{
    return FormaterErreurWindows(AFormat, int32_t(ACode), QString());
}

} // namespace

// --- operation objects ---

TParamOuvertureCanal::TParamOuvertureCanal(TSequenceurCommunication* ASequenceur)
    : TParamCommunication(ASequenceur, CanalAucun), FTampon(TSequenceurCommunication::TailleTamponLecture, Qt::Uninitialized)
{
}

void TParamOuvertureCanal::TraiterFinOperation(uint32_t ACode, uint32_t)
{
    FSequenceur->TraiterConnexion(FCanal, ACode);
}

TParamReadFile::TParamReadFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal, QByteArray ADonneesDejaRecues,
                               int32_t ATaille)
    : TParamCommunication(ASequenceur, ACanal), FDonneesDejaRecues(std::move(ADonneesDejaRecues)),
      FNbDejaRecus(FDonneesDejaRecues.size()), FTailleLecture(ATaille)
{
    // new bytes uninitialised; a shorter array keeps its capacity, so later reads reuse it
    FDonneesDejaRecues.resize(FNbDejaRecus + ATaille);
}

void TParamReadFile::TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets)
{
    FSequenceur->TraiterLecture(*this, ACode, ANbOctets);
}

TParamWriteFile::~TParamWriteFile()
{
    if (FReprendre) ReserveBlocs::Rendre(FDonnees);
}

void TParamWriteFile::TraiterFinOperation(uint32_t ACode, uint32_t)
{
    FSequenceur->TraiterEcriture(FCanal, ACode, FIdEchange);
    // after its notification, so that a later write cannot be acknowledged first
    FSequenceur->TerminerEcriture(FCanal, FEtiquette);
}

// --- sequencer ---

TSequenceurCommunication::TSequenceurCommunication(IPointDAttacheCanauxCommunication* APointDAttache,
                                                   IAbonneSequenceurCommunication* AAbonne, bool AEncapsulerMessagesEnModeFlux)
    : FAbonne(AAbonne), FPointDAttache(APointDAttache)
{
    FEncapsulerMessages = AEncapsulerMessagesEnModeFlux && !FPointDAttache->EstEnModeMessage();
    if (FPointDAttache->GetVerrouille()) throw Exception(LoadResString(SCanauxPlusieursThreads));
    FPointDAttache->SetVerrouille(true);
    FVerrouPris = true;
}

TSequenceurCommunication::~TSequenceurCommunication()
{
    // a sequencer refused in its constructor leaves the holder's lock alone
    if (FVerrouPris) FPointDAttache->SetVerrouille(false);
}

void TSequenceurCommunication::Initialiser()
{
    const uint32_t code = FPointDAttache->OuvrirPointDAttache(PortTerminaison());
    if (code != 0) {
        SignalerErreur(CanalAucun, TexteErreurCode(SCommunicationImpossible, code), false);
        return;
    }
    ArmerOuvertureCanal();
    ArmerOuvertureCanal();
    FAbonne->TraiterFinInitialisation();
}

void TSequenceurCommunication::Finaliser()
{
    std::exception_ptr erreur;
    try {
        CloreCanaux(true);
    } catch (...) {
        erreur = std::current_exception();
    }
    const uint32_t code = FPointDAttache->FermerPointDAttache();
    if (code != 0) SignalerErreur(CanalAucun, TexteErreurCode(SFinCommunicationIncorrecte, code), false);
    if (erreur) std::rethrow_exception(erreur);
}

void TSequenceurCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange,
                                                    uint64_t AEtiquette, bool ASuite, const TTeteMessage& ATete)
{
    Ecrire(ACanal, std::move(ADonnees), AIdEchange, AEtiquette, ASuite, ATete);
}

void TSequenceurCommunication::DemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre)
{
    FAbonne->TraiterDiffusionParametre(ACanal, AParametre);
}

void TSequenceurCommunication::DemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison)
{
    SignalerErreur(ACanal, ARaison, true);
}

void TSequenceurCommunication::DemanderArret(bool AForcerFermeture)
{
    CloreCanaux(AForcerFermeture);
}

void TSequenceurCommunication::SignalerOperationInconnue(const void*, uint32_t, uint32_t)
{
    FAbonne->TraiterTrace(LoadResString(SSignalementInattendu));
}

void TSequenceurCommunication::SignalerErreur(THandleCanal ACanal, const QString& ATexte, bool AFermer)
{
    FAbonne->TraiterErreur(ACanal, ATexte);
    if (AFermer) CloreCanal(ACanal, true);
}

void TSequenceurCommunication::ArmerOuvertureCanal()
{
    auto op = std::make_unique<TParamOuvertureCanal>(this);
    TParamOuvertureCanal* p = op.get();
    AjouterParamOperation(p);
    op.release();
    THandleCanal canal = CanalAucun;
    p->FCodeDebut = FPointDAttache->OuvrirCanal(PortTerminaison(), p->FPtrOverlapped, p->FTampon, canal);
    if (canal != CanalAucun) {
        p->FCanal = canal;
        FCanaux.Append(canal);
        IndexerOperation(p);
    }
}

void TSequenceurCommunication::TraiterConnexion(THandleCanal ACanal, uint32_t ACode)
{
    if (ACode != 0) {
        const QString explication = FPointDAttache->ExplicationEchecOuverture();
        SignalerErreur(CanalAucun, explication.isEmpty() ? TexteErreurCode(SErreurConnexionCanal, ACode) : explication, false);
        if (ACanal != CanalAucun) CloreCanal(ACanal, true);
        return;
    }
    if (ACanal == CanalAucun) return;
    ArmerOuvertureCanal();
    QString nom;
    if (FPointDAttache->Description(ACanal, nom)) {
        FAbonne->TraiterOuvertureCanal(ACanal, nom);
        // a subscriber that closed it at once gets no read error on a channel it closed
        if (FCanaux.Contains(ACanal)) Lire(ACanal, QByteArray(), TailleTamponLecture);
    } else {
        FCanaux.RemoveOnce(ACanal);
        FPointDAttache->FermerCanal(ACanal);
    }
}

void TSequenceurCommunication::PreparerReception(QByteArray& ADonnees, int32_t ATaille, bool AAvecEntete)
{
    const qsizetype recus = ADonnees.size();
    const qsizetype besoin = recus + ATaille;
    auto& d = ADonnees.data_ptr();
    if (besoin < ReserveBlocs::TailleMin || (d.d_ptr() && ADonnees.isDetached() && besoin <= d.size + d.freeSpaceAtEnd()))
        return;
    qsizetype total = besoin;
    if (AAvecEntete && recus >= TailleEnteteMessage) {
        // the bytes start with a message's head, already checked when it was cut
        const uint64_t longueur = qFromLittleEndian<uint64_t>(ADonnees.constData() + 8) / uint64_t(MultiplicateurLongueurMessage);
        if (longueur <= uint64_t(TailleMaxMessageFlux))
            total = std::max<qsizetype>(besoin, qsizetype(longueur) + TailleEnteteMessage);
    }
    QByteArray garde = ReserveBlocs::PrendreGarde(total);
    if (garde.isNull()) return;
    if (recus > 0) std::memcpy(garde.data(), ADonnees.constData(), size_t(recus));
    garde.truncate(recus);
    ADonnees = std::move(garde);
}

void TSequenceurCommunication::Lire(THandleCanal ACanal, QByteArray ADonneesDejaRecues, int32_t ATaille)
{
    PreparerReception(ADonneesDejaRecues, ATaille, FEncapsulerMessages);
    auto op = std::make_unique<TParamReadFile>(this, ACanal, std::move(ADonneesDejaRecues), ATaille);
    TParamReadFile* p = op.get();
    AjouterParamOperation(p);
    op.release();
    IndexerOperation(p);
    p->FCodeDebut = PortTerminaison().Lire(ACanal, p->Tampon(), size_t(ATaille), p->FPtrOverlapped);
}

void TSequenceurCommunication::TraiterLecture(TParamReadFile& ALecture, uint32_t ACode, uint32_t ANbOctets)
{
    const THandleCanal ACanal = ALecture.FCanal;
    if ((ACode == 0 && ANbOctets == 0) || ACode == WinErr::ERROR_BROKEN_PIPE || ACode == WinErr::ERROR_PIPE_NOT_CONNECTED) {
        CloreCanal(ACanal, true);   // the peer closed the channel
        return;
    }
    if (ACode != 0 && ACode != WinErr::ERROR_MORE_DATA) {
        SignalerErreur(ACanal, TexteErreurCode(SErreurLectureCanal, ACode), true);
        return;
    }
    const int32_t tailleTampon = ALecture.FTailleLecture;
    if (ANbOctets > uint32_t(tailleTampon)) {
        SignalerErreur(ACanal, LoadResString(SNombreOctetsRecusIncorrect), true);
        return;
    }
    const qsizetype recus = ACode == WinErr::ERROR_MORE_DATA ? tailleTampon : qsizetype(ANbOctets);
    QByteArray donnees = std::move(ALecture.FDonneesDejaRecues);
    donnees.truncate(ALecture.FNbDejaRecus + recus);   // the read's bytes are already in place
    int32_t tailleSuivante = tailleTampon;
    bool remis = false;   // messages went to the subscriber
    if (ACode == 0) {
        if (FEncapsulerMessages) {
            const bool correct = DecouperMessages(donnees, tailleSuivante, [&](QByteArray& AMessage) {
                FAbonne->TraiterReceptionDonnees(ACanal, AMessage);
                remis = true;
            });
            if (!correct) {
                SignalerErreur(ACanal, LoadResString(SEnteteMessageIncorrecte), true);
                return;
            }
        } else {
            // what the subscriber leaves counts as earlier bytes for the next read
            FAbonne->TraiterReceptionDonnees(ACanal, donnees);
        }
        if (!FCanaux.Contains(ACanal)) return;   // the subscriber closed it meanwhile
        if (FLectureARetenir && FLectureARetenir(ACanal)) {
            FLecturesRetenues[ACanal] = TLectureRetenue{std::move(donnees), tailleSuivante};
            return;
        }
        // the subscriber, told of these messages, reads the next ones itself if it can
        if (remis && FLectureACeder) {
            const uint64_t generation = ++FDerniereCession;
            if (FLectureACeder(ACanal, generation, donnees, tailleSuivante)) {
                FLecturesCedees[ACanal] = generation;
                // Out of the loop's watch, unless a write of the loop is under way on it: its
                // arrivals then only wake the loop for nothing while the other thread reads.
                PortTerminaison().Suspendre(ACanal);
                return;
            }
        }
    }
    Lire(ACanal, std::move(donnees), tailleSuivante);
}

void TSequenceurCommunication::RendreLecture(THandleCanal ACanal, uint64_t AGeneration, QByteArray ADonnees, int32_t ATaille,
                                             uint32_t ACode)
{
    const auto it = FLecturesCedees.find(ACanal);
    if (it == FLecturesCedees.end() || it->second != AGeneration) return;
    FLecturesCedees.erase(it);
    if (ACode == WinErr::ERROR_HANDLE_EOF) CloreCanal(ACanal, true);   // the peer closed the channel
    else if (ACode == WinErr::ERROR_INVALID_DATA) SignalerErreur(ACanal, LoadResString(SEnteteMessageIncorrecte), true);
    else if (ACode != 0) SignalerErreur(ACanal, TexteErreurCode(SErreurLectureCanal, ACode), true);
    else Lire(ACanal, std::move(ADonnees), ATaille);
}

void TSequenceurCommunication::Ecrire(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange, uint64_t AEtiquette,
                                      bool ASuite, const TTeteMessage& ATete)
{
    const int32_t tete = std::clamp(ATete.Taille, 0, TTeteMessage::TailleMax);
    if (!FCanaux.Contains(ACanal)) {
        TerminerEcriture(ACanal, AEtiquette);
        SignalerErreur(ACanal, LoadResString(SAccesCanalFerme), false);
        return;
    }
    // The far end refuses a head announcing more, as we do. The message may be an answer that a
    // caller waits for: the channel closes, so that its wait ends as on a lost connection.
    if (FEncapsulerMessages && !ASuite && tete + ADonnees.size() > TailleMaxMessageFlux) {
        TerminerEcriture(ACanal, AEtiquette);
        SignalerErreur(ACanal, Format(LoadResString(SMessageTropLong), int32_t(TailleMaxMessageFlux)), true);
        return;
    }
    auto op = std::make_unique<TParamWriteFile>(this, ACanal, std::move(ADonnees), AIdEchange);
    TParamWriteFile* p = op.get();
    p->FEtiquette = AEtiquette;
    if (FEncapsulerMessages && !ASuite) {
        RemplirEntete(p->FEntete, tete + p->FDonnees.size());
        p->FTailleEntete = TailleEnteteMessage;
    }
    std::memcpy(p->FEntete + p->FTailleEntete, ATete.Octets, size_t(tete));
    p->FTailleEntete += tete;
    p->FReprendre = ATete.Reprendre;
    // one message alone is never refused here (its size has its own cap): only a queue that grows
    const int64_t enAttente = OctetsEnAttenteEcriture(ACanal);
    const auto canal = FOperationsParCanal.find(ACanal);
    const int64_t longue = canal == FOperationsParCanal.end() ? 0 : canal->second.OctetsEcritureLongue;
    p->FLongue = FMaxOctetsEnAttenteEcriture > 0 && p->TailleDonnees() > FMaxOctetsEnAttenteEcriture;
    // an archive takes seconds to drain into a reading peer: the notifications and answers that
    // come meanwhile are not counted against it, but a second archive behind it is
    const bool refusee = p->FLongue ? longue > 0 : enAttente - longue + p->TailleDonnees() > FMaxOctetsEnAttenteEcriture;
    if (FMaxOctetsEnAttenteEcriture > 0 && enAttente > 0 && refusee) {
        const QString texte = Format(LoadResString(STropDOctetsEnAttente), int32_t(std::min<int64_t>(FMaxOctetsEnAttenteEcriture, INT32_MAX)));
        TerminerEcriture(ACanal, AEtiquette);
        FAbonne->TraiterTrace(texte);
        SignalerErreur(ACanal, texte, true);
        return;
    }
    AjouterParamOperation(p);
    op.release();
    IndexerOperation(p);
    FOperationsParCanal[ACanal].OctetsEnAttenteEcriture += p->TailleDonnees();
    if (p->FLongue) FOperationsParCanal[ACanal].OctetsEcritureLongue += p->TailleDonnees();
    p->FCodeDebut = PortTerminaison().Ecrire(ACanal, p->FEntete, size_t(p->FTailleEntete), p->FDonnees.constData(),
                                             size_t(p->FDonnees.size()), p->FPtrOverlapped);
}

void TSequenceurCommunication::TerminerEcriture(THandleCanal ACanal, uint64_t AEtiquette)
{
    if (FFinEcriture) FFinEcriture(ACanal, AEtiquette);
}

void TSequenceurCommunication::TraiterEcriture(THandleCanal ACanal, uint32_t ACode, int32_t AIdEchange)
{
    if (ACode != 0)
        SignalerErreur(ACanal, TexteErreurCode(SErreurEcritureCanal, ACode), ACode != WinErr::ERROR_INVALID_HANDLE);
    else if (AIdEchange != 0)
        FAbonne->TraiterEnvoiDonnees(ACanal, AIdEchange);
}

void TSequenceurCommunication::RemplirEntete(char* AEntete, qsizetype ALongueur)
{
    AEntete[0] = char(FormatEnteteMessageFlux);
    std::memcpy(AEntete + 1, LettresSignatureEntete, sizeof LettresSignatureEntete);
    qToLittleEndian<int64_t>(int64_t(ALongueur) * MultiplicateurLongueurMessage, AEntete + 8);
}

void TSequenceurCommunication::EncapsulerMessage(QByteArray& ADonnees)
{
    char entete[TailleEnteteMessage];
    RemplirEntete(entete, ADonnees.size());
    ADonnees.prepend(entete, TailleEnteteMessage);
}

bool TSequenceurCommunication::ExtraireMessage(QByteArray& ADonnees, qsizetype& APosition, int32_t& ATailleSuivante,
                                               QByteArray& AMessage, bool& AEnteteIncorrecte)
{
    AMessage.clear();
    AEnteteIncorrecte = false;
    const qsizetype disponible = ADonnees.size() - APosition;
    // a head alone is a whole message of length 0
    if (disponible < TailleEnteteMessage) return false;
    const char* entete = ADonnees.constData() + APosition;
    if (uint8_t(entete[0]) != FormatEnteteMessageFlux ||
        std::memcmp(entete + 1, LettresSignatureEntete, sizeof LettresSignatureEntete) != 0) {
        AEnteteIncorrecte = true;
        return false;
    }
    // 64-bit and capped: a peer can neither overflow the length nor make us hold gigabytes
    const uint64_t valeur = qFromLittleEndian<uint64_t>(entete + 8);
    const uint64_t longueur = valeur / uint64_t(MultiplicateurLongueurMessage);
    if (longueur * uint64_t(MultiplicateurLongueurMessage) != valeur || longueur > uint64_t(TailleMaxMessageFlux)) {
        AEnteteIncorrecte = true;
        return false;
    }
    const int64_t manquant = int64_t(longueur) + TailleEnteteMessage - int64_t(disponible);
    if (manquant > 0) {
        ATailleSuivante = int32_t((manquant + TailleTamponLecture - 1) / TailleTamponLecture * TailleTamponLecture);
        return false;
    }
    if (manquant == 0 && longueur <= uint64_t(TailleMaxMessageCopie)) {
        // a short message ending the data is copied out: the read's buffer stays for the next
        // read instead of a fresh one per message
        AMessage = QByteArray(entete + TailleEnteteMessage, qsizetype(longueur));
        // not a buffer that a long message grew: the channel would hold that room while idle
        if (ADonnees.capacity() <= 2 * qsizetype(TailleTamponLecture)) ADonnees.truncate(0);
        else ADonnees = QByteArray();
        APosition = 0;
    } else if (manquant == 0) {
        // the message ends the data: dropping the front is free, so the bytes are not copied
        ADonnees.remove(0, APosition + TailleEnteteMessage);
        AMessage = std::move(ADonnees);
        ADonnees = QByteArray();
        APosition = 0;
    } else {
        AMessage = ADonnees.mid(APosition + TailleEnteteMessage, qsizetype(longueur));
        APosition += TailleEnteteMessage + qsizetype(longueur);
    }
    ATailleSuivante = TailleTamponLecture;
    return true;
}

void TSequenceurCommunication::IndexerOperation(TParamCommunication* AParam)
{
    FOperationsParCanal[AParam->FCanal].Operations.insert(AParam);
}

void TSequenceurCommunication::TraiterRetraitOperation(TParamOperationOverlapped* AParam)
{
    auto* p = dynamic_cast<TParamCommunication*>(AParam);
    // a cancelled operation's channel is gone, and its handle may already name another one
    if (!p || p->FOperationAnnulee) return;
    const auto it = FOperationsParCanal.find(p->FCanal);
    if (it == FOperationsParCanal.end() || it->second.Operations.erase(p) == 0) return;
    if (auto* e = dynamic_cast<TParamWriteFile*>(p)) {
        it->second.OctetsEnAttenteEcriture -= e->TailleDonnees();
        if (e->FLongue) it->second.OctetsEcritureLongue -= e->TailleDonnees();
    }
    if (it->second.Operations.empty()) FOperationsParCanal.erase(it);
}

int64_t TSequenceurCommunication::OctetsReservesEnLecture() const
{
    int64_t total = 0;
    for (const auto& canal : FOperationsParCanal)
        for (const TParamCommunication* p : canal.second.Operations)
            if (const auto* l = dynamic_cast<const TParamReadFile*>(p)) total += l->FDonneesDejaRecues.capacity();
    for (const auto& retenue : FLecturesRetenues) total += retenue.second.DonneesDejaRecues.capacity();
    return total;
}

void TSequenceurCommunication::ReprendreLecture(THandleCanal ACanal)
{
    const auto it = FLecturesRetenues.find(ACanal);
    if (it == FLecturesRetenues.end()) return;
    TLectureRetenue lecture = std::move(it->second);
    FLecturesRetenues.erase(it);
    Lire(ACanal, std::move(lecture.DonneesDejaRecues), lecture.Taille);
}

bool TSequenceurCommunication::TravailEnCours() const
{
    return !FLecturesRetenues.empty() || !FLecturesCedees.empty() || TSequenceurOperationsOverlapped::TravailEnCours();
}

int64_t TSequenceurCommunication::OctetsEnAttenteEcriture(THandleCanal ACanal) const
{
    const auto it = FOperationsParCanal.find(ACanal);
    return it == FOperationsParCanal.end() ? 0 : it->second.OctetsEnAttenteEcriture;
}

QList<TParamCommunication*> TSequenceurCommunication::ParamsDuCanal(THandleCanal ACanal) const
{
    QList<TParamCommunication*> params;
    if (const auto it = FOperationsParCanal.find(ACanal); it != FOperationsParCanal.end())
        for (TParamCommunication* p : it->second.Operations) params.append(p);
    return params;
}

void TSequenceurCommunication::CloreCanal(THandleCanal ACanal, bool AForcer)
{
    if (!AForcer)
        for (const TParamCommunication* p : ParamsDuCanal(ACanal))
            if (p->EmpecheFermetureCanal()) return;   // a write is pending
    if (FCanaux.RemoveOnce(ACanal) < 0) {
        SignalerErreur(ACanal, LoadResString(SAccesCanalFerme), false);
        return;
    }
    FAbonne->TraiterFermetureCanal(ACanal);
    const uint32_t codeAnnulation = PortTerminaison().AnnulerIo(ACanal);
    if (codeAnnulation != 0)
        SignalerErreur(ACanal, FormaterErreurWindows(SErreurWindowsGenerique, int32_t(codeAnnulation), QStringLiteral("CancelIo")), false);
    // their completions come back aborted and are swallowed
    for (TParamCommunication* p : ParamsDuCanal(ACanal)) p->FOperationAnnulee = true;
    FOperationsParCanal.erase(ACanal);
    FLecturesRetenues.erase(ACanal);
    FLecturesCedees.erase(ACanal);
    const uint32_t code = FPointDAttache->FermerCanal(ACanal);
    if (code != 0) SignalerErreur(ACanal, TexteErreurCode(SErreurDeconnexionCanal, code), false);
}

void TSequenceurCommunication::CloreCanaux(bool AForcer)
{
    const TypeListe<THandleCanal> canaux = FCanaux;
    for (int32_t i = canaux.Count() - 1; i >= 0; --i)
        if (FCanaux.Contains(canaux.GetValue(i))) CloreCanal(canaux.GetValue(i), AForcer);
}
