package org.cradle.test;

/** A host activity whose every method fails after it has been entered. */
public final class ThrowingHost {
  public static int isInterstitialAvailableCalls;
  public static int showInterstitialCalls;
  public static int showTopBannerCalls;
  public static int showBottomBannerCalls;
  public static int bannerEnabledCalls;
  public static int BackButtonClickedCalls;

  private ThrowingHost() {}

  private static RuntimeException failure() {
    return new IllegalStateException("ad service gone");
  }

  public static boolean isInterstitialAvailable() {
    ++isInterstitialAvailableCalls;
    throw failure();
  }

  public static void showInterstitial() {
    ++showInterstitialCalls;
    throw failure();
  }

  public static void showTopBanner() {
    ++showTopBannerCalls;
    throw failure();
  }

  public static void showBottomBanner() {
    ++showBottomBannerCalls;
    throw failure();
  }

  public static void bannerEnabled() {
    ++bannerEnabledCalls;
    throw failure();
  }

  public static void BackButtonClicked() {
    ++BackButtonClickedCalls;
    throw failure();
  }

  public static void reset() {
    isInterstitialAvailableCalls = 0;
    showInterstitialCalls = 0;
    showTopBannerCalls = 0;
    showBottomBannerCalls = 0;
    bannerEnabledCalls = 0;
    BackButtonClickedCalls = 0;
  }
}
