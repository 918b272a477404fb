// A platform theme for tests: Qt's generic theme with the key scheme named in
// TALLYMERE_KEY_SCHEME ("mac", "x11" or "windows"), so that the line edit's
// keys can be compared with QLineEdit's under a scheme the machine does not
// have. Loaded with QT_QPA_PLATFORMTHEME=tallymere-keys from QT_PLUGIN_PATH.
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>
#include <QByteArray>
#include <QStringList>

namespace {

class KeySchemeTheme : public QPlatformTheme {
  public:
    explicit KeySchemeTheme(KeyboardSchemes scheme) : scheme_(scheme) {}

    QVariant themeHint(ThemeHint hint) const override {
        if (hint == KeyboardScheme) return static_cast<int>(scheme_);
        if (hint == StyleNames) return QStringList{QStringLiteral("Fusion")};
        return QPlatformTheme::themeHint(hint);
    }

  private:
    KeyboardSchemes scheme_;
};

class KeySchemeThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "key_scheme_theme.json")

  public:
    QPlatformTheme* create(const QString& key, const QStringList&) override {
        if (key != QLatin1String("tallymere-keys")) return nullptr;
        const QByteArray name = qgetenv("TALLYMERE_KEY_SCHEME");
        const QPlatformTheme::KeyboardSchemes scheme =
            name == "mac"   ? QPlatformTheme::MacKeyboardScheme
            : name == "x11" ? QPlatformTheme::X11KeyboardScheme
                            : QPlatformTheme::WindowsKeyboardScheme;
        return new KeySchemeTheme(scheme);
    }
};

}  // namespace

#include "key_scheme_theme.moc"
