/*
 * Turns a mountinfo text supplied by the caller into a list of network shares, without opening
 * anything itself. Lines are split on blanks first and only the needed fields are decoded
 * afterwards, because a decoded blank would break the split. Both kinds of source leave in the
 * same "//server/share" form.
 */
#include "core/system/MontagesReseau.h"

namespace {

// mountinfo writes blanks, tabs, line breaks and backslashes as a backslash and three octal digits.
QString DecoderChampMontage(const QByteArray& AChamp)
{
    QByteArray d;
    d.reserve(AChamp.size());
    for (qsizetype i = 0; i < AChamp.size(); ++i) {
        const auto octal = [&](qsizetype j) { return j < AChamp.size() && AChamp[j] >= '0' && AChamp[j] <= '7'; };
        if (AChamp[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            // "\040" gives 0, 4 << 3 and 0, that is 32, a blank. Bytes are collected and read as
            // UTF-8 only at the end, so multi-byte characters stay whole.
            d += char(((AChamp[i + 1] - '0') << 6) | ((AChamp[i + 2] - '0') << 3) | (AChamp[i + 3] - '0'));
            i += 3;
            continue;
        }
        d += AChamp[i];
    }
    return QString::fromUtf8(d);
}

} // namespace

QList<TypeLecteurReseau> LireLecteursReseau(const QByteArray& AMountInfo)
{
    QList<TypeLecteurReseau> r;
    for (const QByteArray& ligne : AMountInfo.split('\n')) {
        // "id parent maj:min root mountpoint options [optional...] - fstype source superoptions"
        const QList<QByteArray> champs = ligne.split(' ');
        const qsizetype tiret = champs.indexOf("-");
        // Six fixed fields come before the separator; an empty line gives -1 and goes too.
        if (tiret < 6 || tiret + 2 >= champs.size()) continue;
        const QByteArray& type = champs[tiret + 1];
        const bool smb = type == "cifs" || type == "smb3";
        if (!smb && type != "nfs" && type != "nfs4" && type != "fuse.sshfs") continue;
        QString source = DecoderChampMontage(champs[tiret + 2]);
        if (smb && !source.startsWith(QStringLiteral("//"))) continue;
        if (!smb) {
            const qsizetype deuxPoints = source.indexOf(u':');
            if (deuxPoints <= 0) continue;
            // "srv:/export/a" becomes "//srv/export/a".
            QString chemin = source.mid(deuxPoints + 1);
            while (chemin.startsWith(u'/')) chemin.remove(0, 1);
            source = QStringLiteral("//") + source.left(deuxPoints) + u'/' + chemin;
        }
        r.append({source, DecoderChampMontage(champs[4])});
    }
    return r;
}
