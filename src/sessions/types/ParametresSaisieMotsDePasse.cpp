#include "sessions/types/ParametresSaisieMotsDePasse.h"
#include "serialisation/parametres/Parametres.h"
#include "sessions/types/TypesLogin.h"

namespace {

namespace N = NumerosParametresSaisieMotsDePasse;
using O = TypeOptionGenerationMotDePasse;
using M = TypeModeGestionDoubleAuthentification;

// Key names of the settings in a parameter dictionary.
const QString CleTailleMin = QStringLiteral("ATailleMinMotDePasse");
const QString CleOptions = QStringLiteral("AOptionsGenerationMotDePasse");
const QString CleDureeMaximum = QStringLiteral("ADureeMaximumMotDePasse");
const QString ClePolitique = QStringLiteral("APolitiqueChangementMotDePassePerime");
const QString CleEnvoiSMS = QStringLiteral("AActiverEnvoiCodePINParSMS");
const QString CleModes = QStringLiteral("AModesDoubleAuthentification");
const QString CleReInitialisation = QStringLiteral("AAutoriserReInitialisationCodePIN");

constexpr int32_t TailleMinAbsolue = 8;

RefPtr<ICustomParametre> ParametreInteger(int32_t AValeur, const QString& ANom)
{
    return RefPtr<ICustomParametre>(CreerParametreInteger(AValeur, ANom).Get());
}
RefPtr<ICustomParametre> ParametreCardinal(uint32_t AValeur, const QString& ANom)
{
    return RefPtr<ICustomParametre>(CreerParametreCardinal(AValeur, ANom).Get());
}
RefPtr<ICustomParametre> ParametreBooleen(bool AValeur, const QString& ANom)
{
    return RefPtr<ICustomParametre>(CreerParametreBooleen(AValeur, ANom).Get());
}

TypeVersion TroisNumeros(const TypeVersion& AVersion)
{
    return TypeVersion(AVersion, 3);
}

} // namespace

const TypeOptionsGenerationMotDePasse TParametresSaisieMotsDePasse_::OptionsParDefaut{
    O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecAuMoinsUnChiffre, O::OGMDP_AvecMelangeMinusculeMajuscule};
const TypeModesGestionDoubleAuthentification TParametresSaisieMotsDePasse_::ModesParDefaut{
    M::MGDA_Inactive, M::MGDA_NotificationSeulement, M::MGDA_SaisieCodePIN};

void TParametresSaisieMotsDePasse_::InitialiserValeursParDefaut()
{
    FTailleMinMotDePasse = TailleMinParDefaut;
    FOptionsGenerationMotDePasse = OptionsParDefaut;
    FDureeMaximumMotDePasse = DureeMaximumParDefaut;
    FPolitiqueChangementMotDePassePerime = TypePolitiqueChangementMotDePassePerime::PCMPP_Aucune;
    FActiverEnvoiCodePINParSMS = false;
    FModesDoubleAuthentification = ModesParDefaut;
    FAutoriserReInitialisationCodePIN = true;
}

void TParametresSaisieMotsDePasse_::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    AFormateur->EcrireInteger(FTailleMinMotDePasse);
    AFormateur->EcrireCardinal(TMethodesOptionsGenerationMotDePasse::EnsembleEnCardinal(FOptionsGenerationMotDePasse));
    AFormateur->EcrireInteger(FDureeMaximumMotDePasse);
    AFormateur->EcrireInteger(Ordinal(FPolitiqueChangementMotDePassePerime));
    AFormateur->EcrireBoolean(FActiverEnvoiCodePINParSMS);
    AFormateur->EcrireCardinal(TMethodesModesGestionDoubleAuthentification::EnsembleEnCardinal(FModesDoubleAuthentification));
    AFormateur->EcrireBoolean(FAutoriserReInitialisationCodePIN);
}

void TParametresSaisieMotsDePasse_::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation)
{
    FTailleMinMotDePasse = AFormateur->LireInteger();
    FOptionsGenerationMotDePasse = TMethodesOptionsGenerationMotDePasse::CardinalEnEnsemble(AFormateur->LireCardinal());
    FDureeMaximumMotDePasse = AFormateur->LireInteger();
    FPolitiqueChangementMotDePassePerime = EnumerationLue<TypePolitiqueChangementMotDePassePerime>(AFormateur->LireInteger());
    FActiverEnvoiCodePINParSMS = AFormateur->LireBoolean();
    FModesDoubleAuthentification = TMethodesModesGestionDoubleAuthentification::CardinalEnEnsemble(AFormateur->LireCardinal());
    FAutoriserReInitialisationCodePIN = AFormateur->LireBoolean();
}

void TParametresSaisieMotsDePasse_::AppliquerParametre(int32_t ANumero, const TDictionnaireParametres& AParametres)
{
    switch (ANumero) {
    case N::TailleMinMotDePasse: SetTailleMinMotDePasse(AParametres.GetInteger(CleTailleMin)); break;
    case N::OptionsGenerationMotDePasse:
        SetOptionsGenerationMotDePasse(TMethodesOptionsGenerationMotDePasse::CardinalEnEnsemble(AParametres.GetCardinal(CleOptions)));
        break;
    case N::DureeMaximumMotDePasse: SetDureeMaximumMotDePasse(AParametres.GetInteger(CleDureeMaximum)); break;
    case N::PolitiqueChangementMotDePassePerime:
        SetPolitiqueChangementMotDePassePerime(
            EnumerationLue<TypePolitiqueChangementMotDePassePerime>(AParametres.GetInteger(ClePolitique)));
        break;
    case N::ActiverEnvoiCodePINParSMS: SetActiverEnvoiCodePINParSMS(AParametres.GetBooleen(CleEnvoiSMS)); break;
    case N::ModesDoubleAuthentification:
        SetModesDoubleAuthentification(
            TMethodesModesGestionDoubleAuthentification::CardinalEnEnsemble(AParametres.GetCardinal(CleModes)));
        break;
    case N::AutoriserReInitialisationCodePIN:
        SetAutoriserReInitialisationCodePIN(AParametres.GetBooleen(CleReInitialisation));
        break;
    default: break;
    }
}

void TParametresSaisieMotsDePasse_::SetTailleMinMotDePasse(int32_t ATailleMinMotDePasse)
{
    if (ATailleMinMotDePasse == FTailleMinMotDePasse) return;
    AvantModification();
    FTailleMinMotDePasse = ATailleMinMotDePasse;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(N::TailleMinMotDePasse, {ParametreInteger(ATailleMinMotDePasse, CleTailleMin)}, 0, false);
}

void TParametresSaisieMotsDePasse_::SetOptionsGenerationMotDePasse(TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse)
{
    if (AOptionsGenerationMotDePasse == FOptionsGenerationMotDePasse) return;
    AvantModification();
    FOptionsGenerationMotDePasse = AOptionsGenerationMotDePasse;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(
            N::OptionsGenerationMotDePasse,
            {ParametreCardinal(TMethodesOptionsGenerationMotDePasse::EnsembleEnCardinal(AOptionsGenerationMotDePasse), CleOptions)},
            0, false);
}

void TParametresSaisieMotsDePasse_::SetDureeMaximumMotDePasse(int32_t ADureeMaximumMotDePasse)
{
    if (ADureeMaximumMotDePasse == FDureeMaximumMotDePasse) return;
    AvantModification();
    FDureeMaximumMotDePasse = ADureeMaximumMotDePasse;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(N::DureeMaximumMotDePasse, {ParametreInteger(ADureeMaximumMotDePasse, CleDureeMaximum)}, 0,
                                false);
}

void TParametresSaisieMotsDePasse_::SetPolitiqueChangementMotDePassePerime(
    TypePolitiqueChangementMotDePassePerime APolitiqueChangementMotDePassePerime)
{
    if (APolitiqueChangementMotDePassePerime == FPolitiqueChangementMotDePassePerime) return;
    AvantModification();
    FPolitiqueChangementMotDePassePerime = APolitiqueChangementMotDePassePerime;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(N::PolitiqueChangementMotDePassePerime,
                                {ParametreInteger(Ordinal(APolitiqueChangementMotDePassePerime), ClePolitique)}, 0, false);
}

void TParametresSaisieMotsDePasse_::SetActiverEnvoiCodePINParSMS(bool AActiverEnvoiCodePINParSMS)
{
    if (AActiverEnvoiCodePINParSMS == FActiverEnvoiCodePINParSMS) return;
    AvantModification();
    FActiverEnvoiCodePINParSMS = AActiverEnvoiCodePINParSMS;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(N::ActiverEnvoiCodePINParSMS, {ParametreBooleen(AActiverEnvoiCodePINParSMS, CleEnvoiSMS)}, 0,
                                false);
}

void TParametresSaisieMotsDePasse_::SetModesDoubleAuthentification(
    TypeModesGestionDoubleAuthentification AModesDoubleAuthentification)
{
    if (AModesDoubleAuthentification == FModesDoubleAuthentification) return;
    AvantModification();
    FModesDoubleAuthentification = AModesDoubleAuthentification;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(
            N::ModesDoubleAuthentification,
            {ParametreCardinal(TMethodesModesGestionDoubleAuthentification::EnsembleEnCardinal(AModesDoubleAuthentification), CleModes)},
            0, false);
}

void TParametresSaisieMotsDePasse_::SetAutoriserReInitialisationCodePIN(bool AAutoriserReInitialisationCodePIN)
{
    if (AAutoriserReInitialisationCodePIN == FAutoriserReInitialisationCodePIN) return;
    AvantModification();
    FAutoriserReInitialisationCodePIN = AAutoriserReInitialisationCodePIN;
    if (!ModificationTraiteeLocalement())
        EnregistrerModification(N::AutoriserReInitialisationCodePIN,
                                {ParametreBooleen(AAutoriserReInitialisationCodePIN, CleReInitialisation)}, 0, false);
}

// ---- Persistence

const QString TNetParametresSaisieMotsDePasse::NomParametres = QStringLiteral("PSM");

void TNetParametresSaisieMotsDePasse::Serialiser(IFormatter* AFormateur)
{
    inherited::Serialiser(AFormateur);
    TCustomFormatSerialisation::SerialiserObjet(TFSPersistanceParametresBase::Classe(), FGroupe, AFormateur);
}

void TNetParametresSaisieMotsDePasse::Deserialiser(IFormatter* AFormateur)
{
    inherited::Deserialiser(AFormateur);
    if (TNetBase* base = NetBase()) LireDonnees(AFormateur, FGroupe, base->GetVersionBase(), base->GetVersionEcrivain());
    else LireDonnees(AFormateur, FGroupe, TypeVersion(), TypeVersion());
}

void TNetParametresSaisieMotsDePasse::LireDonnees(IFormatter* AFormateur, TParametresSaisieMotsDePasse_* AGroupe,
                                                  const TypeVersion& AVersionBase, const TypeVersion& AVersionEcrivain)
{
    const TypeVersion version = TroisNumeros(AVersionBase);
    auto lireOptions = [&] {
        AGroupe->SetOptionsGenerationMotDePasse(TMethodesOptionsGenerationMotDePasse::CardinalEnEnsemble(AFormateur->LireCardinal()));
    };
    auto lireModes = [&] {
        return TMethodesModesGestionDoubleAuthentification::CardinalEnEnsemble(AFormateur->LireCardinal());
    };
    if (AVersionBase.EstVide()) {
        // written by this program without a base to say which layout: the current form
        TCustomFormatSerialisation::DeserialiserObjet(TFSPersistanceParametresBase::Classe(), AGroupe, AFormateur);
    } else if (version < TypeVersion{6, 0, 1}) {
        AGroupe->SetTailleMinMotDePasse(AFormateur->LireInteger());
        lireOptions();
    } else if (version < TypeVersion{8, 0, 0}) {
        AGroupe->SetTailleMinMotDePasse(AFormateur->LireInteger());
        lireOptions();
        AGroupe->SetDureeMaximumMotDePasse(AFormateur->LireInteger());
        AFormateur->LireBoolean();   // dropped
    } else if (version < TypeVersion{8, 0, 1}) {
        AGroupe->SetTailleMinMotDePasse(AFormateur->LireInteger());
        lireOptions();
        AGroupe->SetDureeMaximumMotDePasse(AFormateur->LireInteger());
        AFormateur->LireBoolean();   // dropped
        AGroupe->SetActiverEnvoiCodePINParSMS(AFormateur->LireBoolean());
        TypeModesGestionDoubleAuthentification modes = lireModes();
        if (modes.Contient(M::MGDA_PasEncoreChoisi)) modes = TParametresSaisieMotsDePasse_::ModesParDefaut;
        AGroupe->SetModesDoubleAuthentification(modes);
    } else if (version < TypeVersion{8, 0, 7}) {
        AGroupe->SetTailleMinMotDePasse(AFormateur->LireInteger());
        lireOptions();
        AGroupe->SetDureeMaximumMotDePasse(AFormateur->LireInteger());
        AGroupe->SetPolitiqueChangementMotDePassePerime(
            EnumerationLue<TypePolitiqueChangementMotDePassePerime>(AFormateur->LireInteger()));
        AGroupe->SetActiverEnvoiCodePINParSMS(AFormateur->LireBoolean());
        AGroupe->SetModesDoubleAuthentification(lireModes());
    } else {
        TCustomFormatSerialisation::DeserialiserObjet(TFSPersistanceParametresBase::Classe(), AGroupe, AFormateur);
    }

    if (AGroupe->GetTailleMinMotDePasse() < TailleMinAbsolue) AGroupe->SetTailleMinMotDePasse(TailleMinAbsolue);
    if (!AVersionEcrivain.EstVide() && TroisNumeros(AVersionEcrivain) < TypeVersion{5, 0, 2})
        AGroupe->SetOptionsGenerationMotDePasse(AGroupe->GetOptionsGenerationMotDePasse()
                                                + TParametresSaisieMotsDePasse_::OptionsParDefaut);
}

TNetDonneeParametresBaseUTI::TNetDonneeParametresBaseUTI(TNetBase* ANetBase) : inherited(ANetBase)
{
    SetVersion({4, 0, 1, 0});
}
