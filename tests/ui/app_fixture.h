// The whole Application in a widget test: a home directory of its own (config.toml and
// state.toml land there), a clock the test drives, and a configuration past the first start
// with open at login left alone. English again afterwards.
#pragma once

#include <gtest/gtest.h>

#include "../unit/test_support.h"
#include "core/config/config.h"
#include "core/i18n/locale.h"

namespace vantrel::app {

class AppFixture : public ::testing::Test {
protected:
    AppFixture()
        : homeEnv("HOME", home.path().string().c_str()),
          runtime("XDG_RUNTIME_DIR", home.path().string().c_str()),
          configHome("XDG_CONFIG_HOME", nullptr),
          clock(testing::At("2025-03-07T09:00:00+08:00")) {
        cfg.TrayHintShown = true;
        cfg.AutoStart = false;
    }
    ~AppFixture() override { i18n::SetLocale(i18n::Locale::EnUS); }

    testing::TempDir home;
    testing::ScopedEnv homeEnv, runtime, configHome;
    testing::FakeClock clock;
    config::Config cfg;
};

}  // namespace vantrel::app
