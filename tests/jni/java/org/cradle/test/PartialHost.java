package org.cradle.test;

/** A host activity without an ad service: no "showInterstitial", no "isInterstitialAvailable". */
public final class PartialHost {
  public static int showTopBannerCalls;
  public static int showBottomBannerCalls;
  public static int bannerEnabledCalls;
  public static int BackButtonClickedCalls;

  private PartialHost() {}

  public static void showTopBanner() {
    ++showTopBannerCalls;
  }

  public static void showBottomBanner() {
    ++showBottomBannerCalls;
  }

  public static void bannerEnabled() {
    ++bannerEnabledCalls;
  }

  public static void BackButtonClicked() {
    ++BackButtonClickedCalls;
  }

  public static void reset() {
    showTopBannerCalls = 0;
    showBottomBannerCalls = 0;
    bannerEnabledCalls = 0;
    BackButtonClickedCalls = 0;
  }
}
