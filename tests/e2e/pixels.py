"""Reading a screenshot: colours of verdicts and where the ink of a text or a bar lies."""

GREEN, RED = (0, 128, 0), (255, 0, 0)


def coloured_pixels(image, colour, tolerance=60):
    return sum(1 for pixel in image.getdata()
               if sum(abs(channel - wanted) for channel, wanted in zip(pixel, colour)) <= tolerance)


def ink_box(image, box, darkest=110):
    """The smallest box (left, top, right, bottom, right and bottom exclusive) around the dark
    pixels inside box, in the image's coordinates; None when there are none."""
    left, top, right, bottom = box
    grey = image.convert("L").crop(box)
    inked = grey.point(lambda value: 255 if value < darkest else 0).getbbox()
    if inked is None:
        return None
    return (left + inked[0], top + inked[1], left + inked[2], top + inked[3])


def difference_from_enlarged(image, box):
    """How far the box differs, on average per pixel and channel, from the same box shrunk to half
    its size and enlarged again: 0 for a picture drawn at half the size and enlarged, as a blurry
    program on a high-DPI screen is, and more the finer the details drawn at full size. The box
    should start on even pixels of the window."""
    from PIL import Image, ImageChops, ImageStat

    region = image.crop(box).convert("L")
    half = region.resize((region.width // 2, region.height // 2), Image.Resampling.BOX)
    again = half.resize((half.width * 2, half.height * 2), Image.Resampling.NEAREST)
    difference = ImageChops.difference(region.crop((0, 0, again.width, again.height)), again)
    return ImageStat.Stat(difference).mean[0]
