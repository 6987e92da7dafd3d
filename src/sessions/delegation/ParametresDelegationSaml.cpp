#include "sessions/delegation/ParametresDelegationSaml.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/ObjetMime.h"
#include "serialisation/CustomFormateur.h"
#include "serialisation/xml/XMLUtils.h"
#include <filesystem>
#include <openssl/x509.h>

VW_RESOURCESTRING(SCertificatNonEncodable, "Le certificat ne peut être encodé en DER");

namespace {

const QString NoeudURLMetadataServeur = QStringLiteral("URLMetadataServeur");
const QString NoeudLoginDirect = QStringLiteral("LoginDirect");
const QString NoeudLoginDirectToutLeTemps = QStringLiteral("LoginDirectToutLeTemps");
const QString NoeudLoginDirectPasDeReponse = QStringLiteral("LoginDirectPasDeReponse");
const QString NoeudIdentifiantUnique = QStringLiteral("IdentifiantUnique");
const QString NoeudAccesInvite = QStringLiteral("AccesInvite");

QString Ns(const char* AEspace)
{
    return QString::fromLatin1(AEspace);
}

} // namespace

// --- Process-wide slots

std::mutex TContexteMetadataSaml::FVerrou;
IGestionnaireMiseAjourFichiers* TContexteMetadataSaml::FGestionnaire = nullptr;
ISourceTexteDeclarationMetadata* TContexteMetadataSaml::FSource = nullptr;
bool TContexteMetadataSaml::FEnregistre = false;

RefPtr<IGestionnaireMiseAjourFichiers> TContexteMetadataSaml::GetGestionnaireFichiers()
{
    std::lock_guard verrou(FVerrou);
    return RefPtr<IGestionnaireMiseAjourFichiers>(FGestionnaire);
}

RefPtr<ISourceTexteDeclarationMetadata> TContexteMetadataSaml::GetSourceTexteDeclaration()
{
    std::lock_guard verrou(FVerrou);
    return RefPtr<ISourceTexteDeclarationMetadata>(FSource);
}

void TContexteMetadataSaml::Definir(IGestionnaireMiseAjourFichiers* AGestionnaire, ISourceTexteDeclarationMetadata* ASource)
{
    RefPtr<IGestionnaireMiseAjourFichiers> ancienGestionnaire;
    RefPtr<ISourceTexteDeclarationMetadata> ancienneSource;
    {
        std::lock_guard verrou(FVerrou);
        ancienGestionnaire = RefPtr<IGestionnaireMiseAjourFichiers>::Adopter(FGestionnaire);
        ancienneSource = RefPtr<ISourceTexteDeclarationMetadata>::Adopter(FSource);
        FGestionnaire = RefPtr<IGestionnaireMiseAjourFichiers>(AGestionnaire).Detacher();
        FSource = RefPtr<ISourceTexteDeclarationMetadata>(ASource).Detacher();
        if (!FEnregistre && (FGestionnaire || FSource)) {
            FEnregistre = true;
            Enregistrer<TContexteMetadataSaml>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
        }
    }
    // the old ones go outside the lock: their release may call back
}

void TContexteMetadataSaml::Finaliser()
{
    Definir(nullptr, nullptr);
    std::lock_guard verrou(FVerrou);
    FEnregistre = false;
}

// --- Subscriber

void TAbonneNotificationsMiseAJour::SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour)
{
    if (FParametres && AIdentifiant == FParametres->GetIdCible()) FParametres->SurReponseMiseAJour(AAMettreAJour);
}

void TAbonneNotificationsMiseAJour::SurErreur(const TGUID&, const QString&)
{
    // a download that failed leaves the status as it was (scs_EnCours stays)
}

// --- Parameters

void TFichierMetadataSuivi::Abonner(TCibleNotificationsMiseAJour* ACible)
{
    Abonne = RefPtr<TAbonneNotificationsMiseAJour>(NewObject<TAbonneNotificationsMiseAJour>(ACible));
    if (Gestionnaire) Gestionnaire->Abonner(Abonne.Get());
}

void TFichierMetadataSuivi::Desabonner()
{
    if (!Abonne) return;
    Abonne->Oublier();
    if (Gestionnaire) Gestionnaire->Desabonner(Abonne.Get());
}

void TFichierMetadataSuivi::Declarer(const TGUID& AId, const QString& ANomFichier)
{
    if (!SourceTexte) return;
    const QString texte = SourceTexte->GetTexteDeclaration();
    if (Gestionnaire && !AId.EstNul())
        Gestionnaire->DeclarerFichier(AId, Format(ANomFichier, AId.ToString()), texte, 0, 0, false, true);
}

bool TFichierMetadataSuivi::SurReponse(const TGUID& AId, bool AAMettreAJour)
{
    const bool sansFichier = Fichier.isEmpty();
    Fichier = Gestionnaire ? Gestionnaire->GetNomFichier(AId) : QString();
    if (sansFichier || AAMettreAJour) return true;
    Contact = TypeStatutContactServeur::scs_Contacte;
    return false;
}

void TFichierMetadataSuivi::ChangerUrl(const TGUID& AId, const QString& AUrl)
{
    if (Gestionnaire) {
        if (!AUrl.isEmpty()) {
            Contact = TypeStatutContactServeur::scs_EnCours;
            Gestionnaire->DefinirUrls(AId, {AUrl});
            Gestionnaire->DemanderMiseAJour(AId);
        } else {
            Gestionnaire->DefinirUrls(AId, {});
        }
    }
    if (AUrl.isEmpty()) Fichier.clear();
}

void TFichierMetadataSuivi::Recopier(const TGUID& AId, const QString& AUrl)
{
    Fichier.clear();
    if (AUrl.isEmpty() || !Gestionnaire) return;
    Gestionnaire->DefinirUrls(AId, {AUrl});
    Gestionnaire->DemanderMiseAJour(AId);
    Fichier = Gestionnaire->GetNomFichier(AId);
}

bool TFichierMetadataSuivi::Relire(const TGUID& AId, const QString& AUrl)
{
    if (AUrl.isEmpty() || !Gestionnaire) return false;
    Gestionnaire->DefinirUrl(AId, AUrl);
    Fichier = Gestionnaire->GetNomFichier(AId);
    return !Fichier.isEmpty();
}

void TFichierMetadataSuivi::Supprimer(const TGUID& AId)
{
    if (Gestionnaire) Gestionnaire->RetirerFichier(AId);
    if (Fichier.isEmpty()) return;
    // a copy already gone is no failure
    std::error_code erreur;
    std::filesystem::remove(std::filesystem::path(Fichier.toStdU16String()), erreur);
}

TParametresDelegationSaml::TParametresDelegationSaml(const TGUID& AId, const QString& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                     ISourceTexteDeclarationMetadata* ASourceTexteDeclaration,
                                                     IFournisseurUrlsMetadata* AFournisseurUrls)
    : inherited(AAccesseur), FFournisseurUrls(AFournisseurUrls)
{
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FProtocole = TypeDelegationAuthentification::daSAML;
    FMetadata.Gestionnaire = AGestionnaire;
    FMetadata.SourceTexte = ASourceTexteDeclaration;
    FMetadata.Abonner(this);
    DeclarerFichier();
}

TParametresDelegationSaml::~TParametresDelegationSaml()
{
    FMetadata.Desabonner();
}

void TParametresDelegationSaml::DeclarerFichier()
{
    FMetadata.Declarer(FId, QStringLiteral("saml_%s.xml"));
}

void TParametresDelegationSaml::InterpreterMetadata()
{
    TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(FMetadata.Fichier, FURLMetadataServeur);
    FUrlLogin = r.UrlLogin;
    FClaims = r.Claims;
    FMetadata.Contact = r.ServeurWsFedContacte;
    FCertificatsSignature = r.CertificatsSignature;
}

void TParametresDelegationSaml::SurReponseMiseAJour(bool AAMettreAJour)
{
    if (FMetadata.SurReponse(FId, AAMettreAJour)) InterpreterMetadata();
}

void TParametresDelegationSaml::SetURLMetadataServeur(const QString& AUrl)
{
    if (AUrl == FURLMetadataServeur) return;
    FMetadata.ChangerUrl(FId, AUrl);
    FURLMetadataServeur = AUrl;
    if (AUrl.isEmpty()) InterpreterMetadata();
}

void TParametresDelegationSaml::CopierParametres(IParametresDelegationAuthentification* ASource)
{
    TParametresDelegationAuthentification::CopierParametres(ASource);
    DeclarerFichier();
    const RefPtr<IParametresDelegationAuthentificationSaml> source = Interroger<IParametresDelegationAuthentificationSaml>(ASource);
    if (!source) throw EIntfCastError(LoadResString(SInterfaceNonSupportee));
    FURLMetadataServeur = source->GetURLMetadataServeur();
    FIdentifiantUnique = source->GetIdentifiantUnique();
    FLoginDirect = source->GetLoginDirect();
    FLoginDirectToutLeTemps = source->GetLoginDirectToutLeTemps();
    FLoginDirectPasDeReponse = source->GetLoginDirectPasDeReponse();
    FAccesInvite = source->GetAccesInviteSansDelegation();
    FMetadata.Recopier(FId, FURLMetadataServeur);
    InterpreterMetadata();
}

bool TParametresDelegationSaml::EstIdentique(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstIdentique(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationSaml> autre = Interroger<IParametresDelegationAuthentificationSaml>(AAutre);
    return autre && autre->GetURLMetadataServeur() == FURLMetadataServeur &&
           autre->GetIdentifiantUnique() == FIdentifiantUnique && autre->GetLoginDirect() == FLoginDirect &&
           autre->GetLoginDirectToutLeTemps() == FLoginDirectToutLeTemps &&
           autre->GetLoginDirectPasDeReponse() == FLoginDirectPasDeReponse &&
           autre->GetAccesInviteSansDelegation() == FAccesInvite;
}

bool TParametresDelegationSaml::EstMemeFournisseur(IParametresDelegationAuthentification* AAutre)
{
    if (!TParametresDelegationAuthentification::EstMemeFournisseur(AAutre)) return false;
    const RefPtr<IParametresDelegationAuthentificationSaml> autre = Interroger<IParametresDelegationAuthentificationSaml>(AAutre);
    return autre && autre->GetURLMetadataServeur() == FURLMetadataServeur;
}

void TParametresDelegationSaml::EcrireXML(TNoeudDOM ANoeud, bool AComplet)
{
    TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
    if (!AComplet) return;
    TXMLUtils::AjouterNoeudTexte(ANoeud, NoeudURLMetadataServeur, FURLMetadataServeur);
    TXMLUtils::AjouterNoeudBool(ANoeud, NoeudLoginDirect, FLoginDirect);
    TXMLUtils::AjouterNoeudBool(ANoeud, NoeudLoginDirectToutLeTemps, FLoginDirectToutLeTemps);
    TXMLUtils::AjouterNoeudBool(ANoeud, NoeudLoginDirectPasDeReponse, FLoginDirectPasDeReponse);
    TXMLUtils::AjouterNoeudTexte(ANoeud, NoeudIdentifiantUnique, FIdentifiantUnique);
    TXMLUtils::AjouterNoeudBool(ANoeud, NoeudAccesInvite, FAccesInvite);
}

bool TParametresDelegationSaml::LireXML(const TNoeudDOM& ANoeud, int32_t AVersion)
{
    const bool r = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
    FURLMetadataServeur = TXMLUtils::ValeurTexte(ANoeud, NoeudURLMetadataServeur, QString());
    FLoginDirect = TXMLUtils::ValeurBool(ANoeud, NoeudLoginDirect, false);
    FLoginDirectToutLeTemps = TXMLUtils::ValeurBool(ANoeud, NoeudLoginDirectToutLeTemps, false);
    FLoginDirectPasDeReponse = TXMLUtils::ValeurBool(ANoeud, NoeudLoginDirectPasDeReponse, false);
    FIdentifiantUnique = TXMLUtils::ValeurTexte(ANoeud, NoeudIdentifiantUnique, QString());
    FAccesInvite = TXMLUtils::ValeurBool(ANoeud, NoeudAccesInvite, false);
    if (FMetadata.Relire(FId, FURLMetadataServeur)) InterpreterMetadata();
    return r;
}

void TParametresDelegationSaml::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FURLMetadataServeur);
    AFormateur->EcrireString(FUrlLogin);
    AFormateur->EcrireString(FIdentifiantUnique);
    AFormateur->EcrireBoolean(FLoginDirect);
    AFormateur->EcrireBoolean(FLoginDirectToutLeTemps);
    AFormateur->EcrireBoolean(FLoginDirectPasDeReponse);
    AFormateur->EcrireBoolean(FAccesInvite);
}

void TParametresDelegationSaml::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    FURLMetadataServeur = AFormateur->LireString();
    FUrlLogin = AFormateur->LireString();
    FIdentifiantUnique = AFormateur->LireString();
    FLoginDirect = AFormateur->LireBoolean();
    FLoginDirectToutLeTemps = AFormateur->LireBoolean();
    FLoginDirectPasDeReponse = AFormateur->LireBoolean();
    FAccesInvite = AFormateur->LireBoolean();
}

void AjouterDescripteurCleChiffrement(TNoeudDOM ADescripteur, ICertificat* ACertificat)
{
    const QString md = Ns(EspacesNomsSaml::Metadata);
    const QString dsig = Ns(EspacesNomsSaml::XmlDSig);
    TNoeudDOM cle = TXMLUtils::AjouterNoeudFilsNS(ADescripteur, md, QStringLiteral("KeyDescriptor"));
    // unqualified, as the metadata schema has it (a namespaced "use" is no key use to a reader)
    TXMLUtils::AffecterAttributNS(cle, md, QStringLiteral("use"), QStringLiteral("encryption"));
    // KeyInfo's namespace declaration is the xmlns attribute it carries
    TNoeudDOM infos = TXMLUtils::AjouterNoeudFilsNS(cle, dsig, QStringLiteral("KeyInfo"));
    TNoeudDOM donnees = TXMLUtils::AjouterNoeudFilsNS(infos, dsig, QStringLiteral("X509Data"));
    TNoeudDOM certificat = TXMLUtils::AjouterNoeudFilsNS(donnees, dsig, QStringLiteral("X509Certificate"));
    X509* x = ACertificat->GetContexte(false);
    unsigned char* der = nullptr;
    const int taille = i2d_X509(x, &der);
    if (taille <= 0) throw Exception(LoadResString(SCertificatNonEncodable));
    const QByteArray octets(reinterpret_cast<const char*>(der), taille);
    OPENSSL_free(der);
    TXMLUtils::AffecterTexte(certificat, TObjetMime::EncoderEnBase64(octets));
}

void TParametresDelegationSaml::AlimenterMetadata(TNoeudDOM ANoeudPere, ICertificat* ACertificat)
{
    const QString md = Ns(EspacesNomsSaml::Metadata);
    TNoeudDOM descripteur = TXMLUtils::AjouterNoeudFilsNS(ANoeudPere, md, QStringLiteral("SPSSODescriptor"));
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("protocolSupportEnumeration"), Ns(EspacesNomsSaml::Protocole));
    TXMLUtils::AffecterAttribut(descripteur, QStringLiteral("WantAssertionsSigned"), QStringLiteral("true"));

    // The key comes before the consumer services: the metadata schema's order for a role descriptor.
    if (ACertificat) AjouterDescripteurCleChiffrement(descripteur, ACertificat);

    int32_t indice = 0;
    bool parDefaut = true;
    auto ajouterPaire = [&](const QString& AAdresse) {
        for (const char* liaison : {EspacesNomsSaml::LiaisonRedirect, EspacesNomsSaml::LiaisonPost}) {
            TNoeudDOM service = TXMLUtils::AjouterNoeudFilsNS(descripteur, md, QStringLiteral("AssertionConsumerService"));
            TXMLUtils::AffecterAttribut(service, QStringLiteral("Binding"), Ns(liaison));
            TXMLUtils::AffecterAttribut(service, QStringLiteral("Location"), AAdresse);
            TXMLUtils::AffecterAttribut(service, QStringLiteral("index"), QString::number(indice++));
            TXMLUtils::AffecterAttribut(service, QStringLiteral("isDefault"),
                                        parDefaut ? QStringLiteral("true") : QStringLiteral("false"));
            parDefaut = false;
        }
    };
    if (const auto extension = Interroger<IAdresseServiceMetadata>(static_cast<IAlimentationMetadata*>(this)))
        ajouterPaire(extension->GetAdresseService());
    if (FFournisseurUrls)
        for (const QString& adresse : FFournisseurUrls->GetUrls()) ajouterPaire(adresse);
}

// --- Instantiator

TObject* TInstanciateurParametresDelegationSaml::Instancier()
{
    return FFabrique(TGUID(), QString(), TGUID(), nullptr, nullptr, nullptr, nullptr);
}

RefPtr<IParametresDelegationAuthentification> TInstanciateurParametresDelegationSaml::Instancier(
    const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant)
{
    const RefPtr<IFournisseurUrlsMetadata> fournisseur = GetFournisseurUrls();
    TParametresDelegationSaml* p = FFabrique(AId, ANom, AIdSourceIdentifiant, nullptr,
                                             TContexteMetadataSaml::GetGestionnaireFichiers().Get(),
                                             TContexteMetadataSaml::GetSourceTexteDeclaration().Get(), fournisseur.Get());
    return RefPtr<IParametresDelegationAuthentification>(static_cast<IParametresDelegationAuthentificationSaml*>(p));
}

// --- Authentication-server records

void TParametresASDelegationSaml::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireBoolean(FIndicateur4);
    AFormateur->EcrireBoolean(FIndicateur1);
    AFormateur->EcrireBoolean(FIndicateur2);
    AFormateur->EcrireBoolean(FIndicateur3);
    AFormateur->EcrireString(FTexte1);
    AFormateur->EcrireString(FTexte2);
    AFormateur->EcrireString(FTexte3);
    AFormateur->EcrireString(FTexte4);
    AFormateur->GetMethodesParametrees()->EcrireValeur(FServeurContacte);
    AFormateur->EcrireInteger(int32_t(FClaims.size()));
    for (const TypeClaim& c : FClaims) {
        AFormateur->EcrireString(c.Uri);
        AFormateur->EcrireString(c.Description);
    }
}

void TParametresASDelegationSaml::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    FIndicateur4 = AFormateur->LireBoolean();
    FIndicateur1 = AFormateur->LireBoolean();
    FIndicateur2 = AFormateur->LireBoolean();
    FIndicateur3 = AFormateur->LireBoolean();
    FTexte1 = AFormateur->LireString();
    FTexte2 = AFormateur->LireString();
    FTexte3 = AFormateur->LireString();
    FTexte4 = AFormateur->LireString();
    FServeurContacte = AFormateur->GetMethodesParametrees()->LireValeur<TypeStatutContactServeur>();
    // two strings of at least their length each
    const int32_t nombre = LireNombreElements(AFormateur, 8);
    FClaims.clear();
    LireElementsAnnonces(
        AFormateur, nombre, [&](int64_t ATaille) { FClaims.resize(ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            for (int64_t i = ADebut; i < AFin; ++i) {
                FClaims[i].Uri = AFormateur->LireString();
                FClaims[i].Description = AFormateur->LireString();
            }
        });
}

void TDelegationSamlAS::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTexteSaml);
}

void TDelegationSamlAS::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TDelegationAuthentificationAS::Deserialiser(AFormateur, AFormat);
    FTexteSaml = AFormateur->LireString();
}
