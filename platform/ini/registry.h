// The per-user settings store (the place of the registry's program settings): one profile file,
// $XDG_CONFIG_HOME/kindrel/registry.ini (~/.config/kindrel/registry.ini without it), one section
// "<app>\<section>" per settings section. The environment variable KINDREL_REGISTRY or
// setStorePath() names another file (tests). Keys and values are stored escaped ("%3D" for "=" and
// likewise for "[", "]", ";", "%", line breaks and blanks at the ends), so that any text survives
// the round trip exactly; names compare without regard to case.
#pragma once

#include <QString>

namespace registry {

// An empty path goes back to the environment variable or the per-user default.
void setStorePath(const QString& path);
QString storePath();

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue = QString());
// Creates the folder and the file when missing; failures are silent.
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// The escaped form of a name or value in the store, and back.
QString escape(const QString& text);
QString unescape(const QString& text);

}  // namespace registry
