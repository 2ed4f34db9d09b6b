package org.cradle.test;

/** A host activity with every method the game may call; each call is counted. */
public final class FullHost {
  public static boolean interstitialAvailable;

  public static int isInterstitialAvailableCalls;
  public static int showInterstitialCalls;
  public static int showTopBannerCalls;
  public static int showBottomBannerCalls;
  public static int bannerEnabledCalls;
  public static int BackButtonClickedCalls;

  private FullHost() {}

  public static boolean isInterstitialAvailable() {
    ++isInterstitialAvailableCalls;
    return interstitialAvailable;
  }

  public static void showInterstitial() {
    ++showInterstitialCalls;
  }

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
    interstitialAvailable = false;
    isInterstitialAvailableCalls = 0;
    showInterstitialCalls = 0;
    showTopBannerCalls = 0;
    showBottomBannerCalls = 0;
    bannerEnabledCalls = 0;
    BackButtonClickedCalls = 0;
  }
}
