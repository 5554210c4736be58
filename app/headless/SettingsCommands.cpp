// The settings file in scenarios: `settings-file "TEXT"` puts TEXT in settings.json and reads
// it as a start of the game would; `expect settings KEY VALUE` holds when the value in force
// and the value stored in settings.json (the default where the file or the key is missing)
// are both VALUE.
#include "app/headless/CommandTable.h"
#include "app/headless/ScenarioArgs.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScenarioValue.h"
#include "app/session/SettingsFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace veltrane {
namespace {

using R = CommandResult;
using X = ExpectResult;

R settings_file(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 1, 1, "settings-file \"TEXT\"", e)) return R::fail(e);
    const std::filesystem::path file = SettingsFile::file();
    if (file.empty()) return R::fail("no data folder keeps a settings file");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!(out << call.arg(0))) return R::fail("cannot write " + file.string());
    }
    SettingsFile::use(file.parent_path());
    return R::done();
}

nlohmann::json stored_value(const std::string& key) {
    const nlohmann::json defaults = desktop::DesktopSettings{}.to_json();
    nlohmann::json stored;
    if (std::ifstream in(SettingsFile::file()); in)
        stored = nlohmann::json::parse(in, nullptr, false);
    if (stored.is_object() && stored.contains(key)) return stored[key];
    return defaults.contains(key) ? defaults[key] : nlohmann::json();
}

X settings(ScenarioCall& call) {
    std::string e;
    if (!ScenarioArgs::expect_count(call, 2, 2, "expect settings KEY VALUE", e)) return X::fail(e);
    const std::string& key = call.arg(0);
    desktop::DesktopSettings in_force;
    static_cast<PlayerSettings&>(in_force) = PlayerSettings::current();
    const nlohmann::json now = in_force.to_json();
    if (!now.contains(key))
        return X::fail("settings.json has no key " + ScenarioParser::quote(call.args[0]));
    const ScenarioValue want = ScenarioValue::from_word(call.args[1]);
    const nlohmann::json kept = stored_value(key);
    return X::check(want.matches(now[key]) && want.matches(kept),
                    "in force " + ScenarioValue::describe(now[key]) + ", stored " +
                        ScenarioValue::describe(kept));
}

} // namespace

void add_settings_commands(CommandTable& t) {
    t.add("settings-file", settings_file);
    t.add_expect("settings", settings);
}

} // namespace veltrane
