// Arbitrary bytes read as each error of remote administration, the refusals of putting a data
// server into service or stopping it among them (its own fields after the class name), and as a
// whole stream naming its class. What reads must write back and read again to
// the same class, message and fields; nothing may crash.
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ExceptionsAdministration.h"
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Flattens the fields that only some classes have into one text, so that VerifierAllerRetour can
// compare two exceptions without knowing their class. A class that matches none of these casts
// gives an empty text, and only its name and message are then compared. A new field takes part in
// the check only once it is added here.
QString Champ(const EExceptionSerialisable& E)
{
    if (auto* g = dynamic_cast<const EExceptionGestionFichierADistance*>(&E)) return g->Titre();
    if (auto* d = dynamic_cast<const EExceptionDeconnexionClient*>(&E)) return QString::number(Ordinal(d->ModeDeconnexion()));
    // From here the matches add up instead of returning, so an object that answers to several of
    // these types contributes the fields of each.
    QString t;
    if (auto* r = dynamic_cast<const EErreurActivationDesactivationServeur*>(&E))
        t += r->Titre() + QString::number(r->Recuperable());
    if (auto* b = dynamic_cast<const EErreurMiseEnServiceEmplacementBaseInaproprie*>(&E))
        t += b->NomBase() + QString::number(b->DisqueReseau());
    if (auto* c = dynamic_cast<const EErreurArretMiseEnServiceClientsConnectes*>(&E)) {
        const TypeDecompteSessions& d = c->DecompteSessions();
        // the data-exchange clients never travel, and no count reads negative
        if (d.NbClientsEchangeData != 0 || d.NbClientsLourd < 0 || d.NbServeursHttp < 0 || d.NbServicesWeb < 0 ||
            d.NbRelais < 0 || d.NbServeurs < 0)
            __builtin_trap();
        t += c->NomServeurDonnees();
        // The comma before each count keeps neighbours apart: 1 then 12 gives ",1,12" and 11 then
        // 2 gives ",11,2", where bare digits would both read "112".
        for (const int32_t n : {d.NbClientsLourd, d.NbServeursHttp, d.NbServicesWeb, d.NbRelais, d.NbServeurs})
            t += u',' + QString::number(n);
    }
    return t;
}

// Read again from what it writes: the same class, message and field.
void VerifierAllerRetour(const EExceptionSerialisable& E)
{
    // Champ runs on both objects, so its own traps check the reread counts as well as the first
    // ones.
    const std::unique_ptr<EExceptionSerialisable> relue = DecodeException(EncodeException(E));
    if (qstrcmp(relue->ClassName(), E.ClassName()) != 0 || relue->Message() != E.Message() || Champ(*relue) != Champ(E))
        __builtin_trap();
}

// Reads the bytes as the fields of E alone, with no class name in front, so the input reaches each
// class's reader without having to spell its name.
template <typename E>
void LireComme(const QByteArray& AOctets)
{
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    // The final true hands the stream over to the formatter, which is why flux has no owner of its
    // own here.
    const std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    std::unique_ptr<E, FreeObjectDeleter> e(NewObject<E>());
    try {
        e->Deserialiser(f.get(), TFSTout::Classe());
    } catch (const Exception&) {
        // A refusal is a normal end: there is no object to verify.
        return;
    }
    // A mode outside the enumeration must have been refused while reading, so finding one here is
    // a failure.
    if (auto* d = dynamic_cast<EExceptionDeconnexionClient*>(e.get()))
        if (!TraitsEnum<TypeModeDeconnexionApplicatif>::Info.Contient(Ordinal(d->ModeDeconnexion()))) __builtin_trap();
    // Outside the try on purpose of the check: an exception while rereading what was just written
    // escapes and ends the run as a failure.
    VerifierAllerRetour(*e);
}

// Here the stream itself names the class to build. A null result is accepted, and the message is
// fetched only to run its code; nothing is written back.
void LireResultat(const QByteArray& AOctets)
{
    TBytesStream* flux = NewObject<TBytesStream>(AOctets);
    const std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(NewObject<TBinaryFormatter>(QStringConverter::Utf8, flux, true));
    try {
        const RefPtr<IResultat> r = f->DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
        if (r) (void)r->GetMessage();
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    // The static initialiser runs the declaration once per process, before the first read.
    static const bool declarees = (DeclarerExceptionsAdministration(), true);
    (void)declarees;
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    // Each call builds its own stream over the same bytes, so every class reads from the first
    // byte whatever the previous one consumed or refused.
    LireComme<EExceptionGestionFichierADistance>(octets);
    LireComme<EExceptionGFADDemandeEnregistrerSous>(octets);
    LireComme<ExceptionNecessiteBaseChargee>(octets);
    LireComme<ESAEchecAuthentification>(octets);
    LireComme<ESANonAutorise>(octets);
    LireComme<EExceptionDeconnexionClient>(octets);
    // the refusals of putting a data server into service or stopping it
    LireComme<EErreurMiseEnServiceServeurDeconnecteDuControleur>(octets);
    LireComme<EErreurMiseEnServiceEmplacementBaseInaproprie>(octets);
    LireComme<EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule>(octets);
    LireComme<EErreurMiseEnServiceEmplacementArchivageEnLectureSeule>(octets);
    LireComme<EErreurMiseEnServiceBaseNonChargee>(octets);
    LireComme<EErreurMiseEnServiceFichierInaccessible>(octets);
    LireComme<EErreurMiseEnServiceBaseNonSauvee>(octets);
    LireComme<EErreurMiseEnServiceFichiersBaseInvalides>(octets);
    LireComme<EErreurMiseEnServiceFormatFichierInconnu>(octets);
    LireComme<EErreurMiseEnServiceArchiveOuverte>(octets);
    LireComme<EErreurMiseEnServiceMdPAdminNonValide>(octets);
    LireComme<EErreurMiseEnServiceServiceNTPresent>(octets);
    LireComme<EErreurMiseEnServiceServeurDonneesSansNomPublie>(octets);
    LireComme<EErreurMiseEnServiceParametresSecuriteIncorrects>(octets);
    LireComme<EErreurMiseEnServiceParametresDelegationsIncorrects>(octets);
    LireComme<EErreurArretMiseEnServiceClientEnModeExclusif>(octets);
    LireComme<EErreurArretMiseEnServiceClientsConnectes>(octets);
    LireComme<EErreurArretMiseEnServiceClientsConnectesServeurMD>(octets);
    try {
        // Unlike the calls above, the class comes from the bytes.
        const std::unique_ptr<EExceptionSerialisable> e = DecodeException(octets);
        VerifierAllerRetour(*e);
    } catch (const Exception&) {
    }
    LireResultat(octets);
    return 0;
}
