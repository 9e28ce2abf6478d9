// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/InstanceStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace velmora::app {
namespace {

// Writes and reads the two ids by which a later copy finds the first, as integers in one group of
// an INI file. Both directions use the same path and key names, so these must change together.
// Reading gives both ids or none, never half a pair.
const QString kInstanceKey = QStringLiteral("Software/nom_de_la_clé");
const QString kApplicationValue = QStringLiteral("FirstApplicationHandle");
const QString kFormValue = QStringLiteral("FirstFormHandle");

// A missing name gives an invalid QVariant, whose conversion fails just as that of a text like
// "12x" does; both end as nullopt.
std::optional<std::int64_t> ReadInteger(const QSettings& store, const QString& name) {
    bool isInteger = false;
    const qlonglong value = store.value(name).toLongLong(&isInteger);
    if (!isInteger) return std::nullopt;
    return value;
}

}  // namespace

QString InstanceStoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmora/velmora.ini");
}

bool PublishInstanceHandles(const InstanceHandles& handles) {
    QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    store.beginGroup(kInstanceKey);
    store.setValue(kApplicationValue, static_cast<qlonglong>(handles.FirstApplicationHandle));
    store.setValue(kFormValue, static_cast<qlonglong>(handles.FirstFormHandle));
    store.endGroup();
    // Writes at once instead of at destruction: only then can status() tell of a failed write.
    store.sync();
    return store.status() == QSettings::NoError;
}

std::optional<InstanceHandles> ReadInstanceHandles() {
    QSettings store(InstanceStoreFile(), QSettings::IniFormat);
    // A file that does not exist yet is no error to QSettings; that case ends below, at the
    // missing values.
    if (store.status() != QSettings::NoError) return std::nullopt;
    store.beginGroup(kInstanceKey);
    const std::optional<std::int64_t> application = ReadInteger(store, kApplicationValue);
    const std::optional<std::int64_t> form = ReadInteger(store, kFormValue);
    if (!application || !form) return std::nullopt;
    return InstanceHandles{*application, *form};
}

}  // namespace velmora::app
