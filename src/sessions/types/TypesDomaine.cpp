#include "sessions/types/TypesDomaine.h"

QString TexteSourceImport(TypeSourceImport ASource, bool ACourt)
{
    switch (ASource) {
    case TypeSourceImport::tsiTexteAvecSeparateur:
    case TypeSourceImport::tsiClipboard:
        return ACourt ? QStringLiteral("ASCII") : QStringLiteral("Import ASCII");
    case TypeSourceImport::tsiLDAP:
        return ACourt ? QStringLiteral("LDAP") : QStringLiteral("Import LDAP");
    case TypeSourceImport::tsiSQL:
        return ACourt ? QStringLiteral("SQL") : QStringLiteral("Import SQL");
    case TypeSourceImport::tsiStandard:
        return ACourt ? QStringLiteral("Partenaire") : QStringLiteral("Import Partenaire");
    case TypeSourceImport::tsiLettreType:
        return ACourt ? QStringLiteral("Modèles de documents") : QStringLiteral("Import des modèles de documents");
    case TypeSourceImport::tsiBaseVelloria:
        break;
    }
    return {};
}

bool MailevaDepasseCinqFeuilles(int32_t ANombrePages, bool ARectoVerso, bool AFeuilleSupplementaire)
{
    int64_t feuilles = ARectoVerso ? (int64_t(ANombrePages) + 1) / 2 : ANombrePages;
    if (feuilles > 5 || AFeuilleSupplementaire) ++feuilles;
    return feuilles > 5;
}

QString LangueTextesLCID() { return QStringLiteral("1036"); }
QString LangueTextesIso6391() { return QStringLiteral("fr"); }
QString LangueTextesIso6392() { return QStringLiteral("fra"); }
QString LangueTextesNomLocale() { return QStringLiteral("fr-FR"); }
